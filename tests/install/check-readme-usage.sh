#!/usr/bin/env bash
# Checks that the usage block of a program in the README (the first code
# block after the heading that names the program) lists the options of the
# program's --help, no more and no fewer.
#
# Usage: check-readme-usage.sh PROGRAM README HEADING
set -euo pipefail

program=$1
readme=$2
heading=$3
name=$(basename "$program")

export QT_QPA_PLATFORM=offscreen
help=$(timeout 20 "$program" --help) || {
  echo "$name --help failed or did not exit" >&2
  exit 1
}
block=$(awk -v h="$heading" '
  $0 == h { found = 1; next }
  found && /^```/ { if (inside) exit; inside = 1; next }
  inside { print }' "$readme")
[[ -n $block ]] || {
  echo "$readme: no usage block after '$heading'" >&2
  exit 1
}

options_of() {
  grep -oE -- '(^|[][ ,|(/])--?[A-Za-z][A-Za-z-]*' | sed -E 's/^[][ ,|(/]//' | sort -u
}
help_options=$(options_of <<<"$help")
readme_options=$(options_of <<<"$block")
failed=0
for option in $help_options; do
  grep -qxF -- "$option" <<<"$readme_options" ||
    { echo "$name: $option of --help is missing from the README's usage block" >&2; failed=1; }
done
for option in $readme_options; do
  grep -qxF -- "$option" <<<"$help_options" ||
    { echo "$name: $option of the README's usage block is not in --help" >&2; failed=1; }
done
[[ $failed -eq 0 ]] && echo "$name: the README's usage block and --help agree"
exit $failed
