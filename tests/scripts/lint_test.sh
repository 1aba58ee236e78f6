#!/usr/bin/env bash
# scripts/lint passes a small file written in the house style and catches, in a copy of the
# project's settings, each kind of fault it is there for: a line laid out otherwise, a field
# named against the style, a bugprone construct and a function too tangled to follow.
# Skipped (77) where clang-tidy or clang-format is missing, except in CI.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
for tool in clang-tidy clang-format; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed"
    case "${CI:-}" in "" | 0 | false) exit 77 ;; *) exit 1 ;; esac
  fi
done

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
cp "$root/.clang-format" "$root/.clang-tidy" "$tree/"
mkdir -p "$tree/src" "$tree/build"
cat >"$tree/build/compile_commands.json" <<JSON
[{"directory": "$tree/build", "file": "$tree/src/sample.cpp",
  "command": "c++ -std=c++20 -I$tree/src -c $tree/src/sample.cpp -o sample.o"}]
JSON
failures=0

lint() {  # expected exit code, text the output must hold, description; src/sample.cpp as set
  local out rc
  out="$("$root/scripts/lint" "$tree/build" "$tree" 2>&1)"
  rc=$?
  if [ "$rc" != "$1" ] || [[ "$out" != *"$2"* ]]; then
    echo "FAIL: $3: exit code $rc (expected $1), output:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

cat >"$tree/src/sample.cpp" <<'CPP'
#include <cstdint>

namespace sample {

constexpr int kLimit = 3;

struct Record {
  uint8_t help_row = 0;
};

class Counter {
 public:
  int Next() { return ++count_ % kLimit; }

 private:
  int count_ = 0;
};

}  // namespace sample
CPP
lint 0 "" "a file in the house style"

sed -i 's/help_row/HelpRow/' "$tree/src/sample.cpp"
lint 1 "invalid case style for public member 'HelpRow'" "a field in PascalCase"
sed -i 's/HelpRow/help_row/' "$tree/src/sample.cpp"

sed -i 's/^constexpr int kLimit = 3;/constexpr int kLimit=3;/' "$tree/src/sample.cpp"
lint 1 "sample.cpp" "a line clang-format lays out otherwise"
sed -i 's/^constexpr int kLimit=3;/constexpr int kLimit = 3;/' "$tree/src/sample.cpp"

cat >>"$tree/src/sample.cpp" <<'CPP'
namespace sample {
// Nested conditions, each deeper one costing more.
int Tangled(int a, int b, int c) {
  int n = 0;
  for (int i = 0; i < a; ++i) {
    if (i % 2 == 0) {
      for (int j = 0; j < b; ++j) {
        if (j % 3 == 0 && c > 0) {
          while (n < c) {
            if (n % 5 == 0 || n % 7 == 0) {
              ++n;
            } else if (n % 11 == 0) {
              n += 2;
            } else {
              n += 3;
            }
          }
        } else if (j % 5 == 0) {
          n -= 1;
        }
      }
    }
  }
  return n;
}
// A widening after the product has overflowed.
long Area(int width, int height) { return static_cast<long>(width * height); }
}  // namespace sample
CPP
lint 1 "function 'Tangled' has cognitive complexity" "a function above the complexity bound"
lint 1 "bugprone-misplaced-widening-cast" "a bugprone construct"

((failures == 0)) && echo "all checks passed"
exit $((failures > 0))
