#!/usr/bin/env bash
# Runs every "$ " example of the README's shell blocks as written, from a
# folder laid out as the repository root (build/ is this build, ../shared/
# the real captures' parent), one after the other as a reader would, in a
# plain shell (a pipeline's status is its last command's): each must exit 0,
# or 2 where it shows a batch with bad lines, as the README says mapdecode
# does. The examples that read the real captures are skipped where those are
# absent.
# Usage: readme_examples_test.sh README BUILD_DIR REAL_CAPTURES_DIR
set -u
export LC_ALL=C
readme=$1
build=$(realpath "$2")
real=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root" "$work/shared"
ln -s "$build" "$work/root/build"
[[ -d $real ]] && ln -s "$(realpath "$real")" "$work/shared/real-captures"

passed=0
failed=0
skipped=0
while IFS= read -r example; do
  if [[ $example == *../shared/real-captures* && ! -d $real ]]; then
    skipped=$((skipped + 1))
    continue
  fi
  out=$(cd "$work/root" && bash -c "$example" 2>&1)
  rc=$?
  if [[ $rc -eq 0 ]] || [[ $rc -eq 2 && $out == *"bad hex"* ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL (exit $rc): $example"
    head -n 5 <<<"$out" | sed 's/^/  /'
  fi
done < <(awk '/^```/ { inside = !inside; next } inside && /^\$ / { sub(/^\$ /, ""); print }' "$readme")
echo "readme examples: $passed passed, $failed failed, $skipped skipped"
[[ $failed -eq 0 && $passed -gt 0 ]]
