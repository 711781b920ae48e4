#!/usr/bin/env bash
# Prints the test suites whose name is not the name of their file: a suite
# of tests/<room>/test_<name>.cpp is called <Name> (the same letters, case
# and underscores aside), so that `ctest -R '^<Name>\.'` runs that file's
# tests. Prints "file: suite" per suite that differs; exits 1 when any does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
status=0
while IFS= read -r file; do
  stem="$(basename "$file" .cpp)"
  stem="${stem#test_}"
  want="$(printf '%s' "$stem" | tr -d '_' | tr '[:upper:]' '[:lower:]')"
  for suite in $(grep -oE '^\s*(TEST|TEST_F|TEST_P|TYPED_TEST)\(\s*[A-Za-z0-9_]+' "$file" \
                   | sed -E 's/.*\(\s*//' | sort -u); do
    have="$(printf '%s' "$suite" | tr -d '_' | tr '[:upper:]' '[:lower:]')"
    if [ "$have" != "$want" ]; then
      echo "${file#"$root"/}: $suite"
      status=1
    fi
  done
done < <(find "$root/tests" -name 'test_*.cpp' | sort)
exit $status
