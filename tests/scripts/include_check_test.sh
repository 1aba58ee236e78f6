#!/usr/bin/env bash
# scripts/check_includes passes on the sources as they are, and catches an upward include
# planted in a copy of them: a service that reaches for the editor.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
failures=0

if ! out="$("$root/scripts/check_includes" 2>&1)"; then
  echo "FAIL: the sources run against the include directions:"
  echo "$out"
  failures=$((failures + 1))
fi

cp -r "$root/src" "$copy/src"
lines=$(wc -l <"$copy/src/services/idle.cpp")
echo '#include "app/editor.h"' >>"$copy/src/services/idle.cpp"
out="$("$root/scripts/check_includes" "$copy/src" 2>&1)"
rc=$?
want="$copy/src/services/idle.cpp:$((lines + 1)): services may not include app/"
if [ "$rc" != 1 ] || [[ "$out" != *"$want"* ]]; then
  echo "FAIL: the planted include gave exit code $rc (expected 1) and said:"
  echo "$out"
  failures=$((failures + 1))
fi

((failures == 0)) && echo "all checks passed"
exit $((failures > 0))
