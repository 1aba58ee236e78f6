#!/usr/bin/env bash
# scripts/check_includes passes on the sources as they are, and catches in a copy of them:
# an upward include planted in a service that reaches for the editor; an include that a
# folder's library no longer links (the directions come from the CMakeLists.txt files); a
# folder that makes no library.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

if ! out="$("$root/scripts/check_includes" 2>&1)"; then
  echo "FAIL: the sources run against the include directions:"
  echo "$out"
  failures=$((failures + 1))
fi

fresh_copy() {
  rm -rf "$work/src"
  cp -r "$root/src" "$work/src"
}

expect_fault() {  # what was planted, a line the check must print
  local out rc
  out="$("$root/scripts/check_includes" "$work/src" 2>&1)"
  rc=$?
  if [ "$rc" != 1 ] || [[ "$out" != *"$2"* ]]; then
    echo "FAIL: $1 gave exit code $rc (expected 1, and '$2') and said:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

fresh_copy
lines=$(wc -l <"$work/src/services/idle.cpp")
echo '#include "app/editor.h"' >>"$work/src/services/idle.cpp"
expect_fault "the planted include" \
  "$work/src/services/idle.cpp:$((lines + 1)): services may not include app/"

# The samples draw from the colour scheme; without the link to its library they may not.
fresh_copy
sed -i 's/ qcolor_scheme / /' "$work/src/samples/CMakeLists.txt"
grep -q qcolor_scheme "$work/src/samples/CMakeLists.txt" &&
  echo "FAIL: the samples' link to qcolor_scheme was not taken out" && failures=$((failures + 1))
expect_fault "the samples without their link to the scheme" "samples may not include scheme/"

fresh_copy
mkdir "$work/src/extras"
echo '#include "platform/screen.h"' >"$work/src/extras/extra.cpp"
expect_fault "a folder without a library" "the folder extras makes no library"

((failures == 0)) && echo "all checks passed"
exit $((failures > 0))
