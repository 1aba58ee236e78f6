#!/usr/bin/env bash
# The package check that scripts/run and scripts/test share, on a machine made up for it:
# a PATH of its own holds the few tools the check uses, an `id` that names the user and a
# `dpkg-query` that says what is installed; apt-get and sudo are nowhere, so nothing can
# be installed for real.
#   - everything installed: nothing said, the caller goes on;
#   - packages missing, not root, no sudo: one message with the line for root to run, and
#     exit code 1 instead of "sudo: command not found".
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
for tool in grep dirname; do ln -s "$(command -v "$tool")" "$fake/$tool"; done
failures=0

# user id, what dpkg-query says of each package, expected exit code, expected output
check() {
  local uid=$1 status=$2 want_rc=$3 want=$4 out rc
  printf '#!/bin/sh\necho %s\n' "$uid" >"$fake/id"
  printf '#!/bin/sh\nprintf "%s"\n' "$status" >"$fake/dpkg-query"
  chmod +x "$fake/id" "$fake/dpkg-query"
  out="$(PATH="$fake" "$BASH" -c 'source "$1/scripts/setup"; qcolor_install cmake tmux' _ \
    "$root" 2>&1)"
  rc=$?
  if [ "$rc" != "$want_rc" ] || [[ "$out" != *"$want"* ]] || { [ -z "$want" ] && [ -n "$out" ]; }; then
    echo "FAIL: user $uid, packages '$status': exit code $rc (expected $want_rc), said:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

check 1000 "install ok installed" 0 ""
check 1000 "" 1 "  apt-get update && apt-get install -y -q --no-install-recommends cmake tmux"
check 1000 "" 1 "not installed: cmake tmux"

if ((failures)); then exit 1; fi
echo "all checks passed"
