#!/usr/bin/env bash
# Checks that a program's --help and its man page agree: every option of the
# help text is described in the man page and every option the man page
# describes is in the help text; the man page's header and --version carry
# the project version.
#
# Usage: check-man-page.sh PROGRAM MAN_PAGE VERSION VERSION_LINE
#   VERSION       the project version, as the man page's header gives it
#   VERSION_LINE  what PROGRAM --version must print, exactly
set -euo pipefail

program=$1
man_page=$2
version=$3
expected_version_line=$4
name=$(basename "$program")
failed=0
fail() {
  echo "$name: $*" >&2
  failed=1
}

# The window needs a platform even to print its help.
export QT_QPA_PLATFORM=offscreen
help=$(timeout 20 "$program" --help) || {
  echo "$name --help failed or did not exit" >&2
  exit 1
}
version_line=$(timeout 20 "$program" --version) || {
  echo "$name --version failed or did not exit" >&2
  exit 1
}

# The man page as text: troff's escaped hyphens and font changes undone.
man_text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(lq//g' -e 's/\\(rq//g' "$man_page")

# Options named in a text: short ones (-m) and long ones (--remove), at the
# start of a word.
options_of() {
  grep -oE -- '(^|[][ ,|(])--?[A-Za-z][A-Za-z-]*' | sed -E 's/^[][ ,|(]//' | sort -u
}

help_options=$(options_of <<<"$help")
# In the man page only the OPTIONS section describes options.
man_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH/p' "$man_page" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' |
  options_of)

[[ -n $help_options ]] || fail "no options found in --help"
for option in $help_options; do
  grep -qxF -- "$option" <<<"$man_options" || fail "$option of --help is not described in $man_page"
done
for option in $man_options; do
  grep -qxF -- "$option" <<<"$help_options" || fail "$option of $man_page is not in --help"
done

# Value names and exit codes of the help text appear in the man page too.
for value in $(grep -oE -- '[a-z]+(\|[a-z]+)+' <<<"$help" | tr '|' '\n' | sort -u); do
  grep -qw -- "$value" <<<"$man_text" || fail "value $value of --help is not in $man_page"
done
if grep -q '^Exit status' <<<"$help"; then
  for code in $(sed -n '/^Exit status/,$p' <<<"$help" | grep -oE '(^|[ :,])[0-9]+ ' | tr -dc '0-9\n'); do
    sed -n '/^\.SH EXIT STATUS/,/^\.SH/p' "$man_page" | grep -qx "\.B $code" ||
      fail "exit status $code of --help is not in the man page's EXIT STATUS"
  done
fi

header=$(grep -m1 '^\.TH' "$man_page")
[[ $header == *" $version\""* ]] || fail "man page header '$header' does not carry version $version"
[[ $version_line == "$expected_version_line" ]] ||
  fail "--version says '$version_line', not '$expected_version_line'"

[[ $failed -eq 0 ]] && echo "$name: --help and $man_page agree (${help_options//$'\n'/ })"
exit $failed
