#!/usr/bin/env bash
# Checks the shell completions of quillmere-cli against its --help: each
# file offers every option of the help text and no other; the bash one (and
# the fish one, where fish is installed) completes values, folders and pages.
#
# Usage: check-completions.sh PROGRAM COMPLETIONS_FOLDER
set -euo pipefail

program=$(realpath "$1")
folder=$(realpath "$2")
failed=0
fail() {
  echo "completions: $*" >&2
  failed=1
}

help=$(timeout 20 "$program" --help)
help_options=$(grep -oE -- '(^|[][ ,|(])--?[A-Za-z0-9][A-Za-z0-9-]*' <<<"$help" |
  sed -E 's/^[][ ,|(]//' | sort -u)
[[ -n $help_options ]] || fail "no options found in --help"

bash_file=$folder/quillmere-cli.bash
zsh_file=$folder/_quillmere-cli
fish_file=$folder/quillmere-cli.fish

# The options each file offers.
bash_options=$(sed -n '/local opts="/,/"$/p' "$bash_file" | sed -e 's/.*opts="//' -e 's/"//' |
  tr -s ' \n' '\n\n' | grep -E '^-' | sort -u)
zsh_options=$(sed -n '/^_arguments/,$p' "$zsh_file" |
  grep -oE -- "[{,'()*]--?[A-Za-z0-9][A-Za-z0-9-]*" | sed -E "s/^[{,'()*]//" | sort -u)
fish_options=$(grep -E '^complete ' "$fish_file" | grep -oE -- ' -[sl] [A-Za-z0-9-]+' |
  sed -E -e 's/^ -s /-/' -e 's/^ -l /--/' | sort -u)

compare() {
  local shell=$1 offered=$2
  [[ -n $offered ]] || fail "$shell: no options found"
  for option in $help_options; do
    grep -qxF -- "$option" <<<"$offered" || fail "$shell: $option of --help is not offered"
  done
  for option in $offered; do
    grep -qxF -- "$option" <<<"$help_options" || fail "$shell: $option is not in --help"
  done
}
compare bash "$bash_options"
compare zsh "$zsh_options"
compare fish "$fish_options"

# What bash offers for a command line typed up to its last word, sorted.
bash_offers() {
  bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _quillmere_cli
    ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' bash "$bash_file" "$@"
}
expect_bash() {
  local expected=$1
  shift
  local got
  got=$(bash_offers "$@")
  [[ $got == "$expected" ]] || fail "bash: '$*' offers '$got', not '$expected'"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/site/sub"
touch "$work/site/a.htm" "$work/site/B.HTML" "$work/site/style.css" "$work/site/list.txt"
cd "$work/site"

expect_bash "flat full parent relative " quillmere-cli -s ""
expect_bash "crlf keep " quillmere-cli --line-breaks ""
expect_bash "scripts,comments " quillmere-cli -m scripts,co
expect_bash "all " quillmere-cli --remove a
expect_bash "--line-breaks --list " quillmere-cli --li
expect_bash "sub " quillmere-cli -o ""
expect_bash "B.HTML a.htm sub " quillmere-cli -n ""
expect_bash "list.txt " quillmere-cli --files-from l
expect_bash "" quillmere-cli -j ""
expect_bash "numbered " quillmere-cli --backup = nu
expect_bash "never nil none numbered " quillmere-cli --backup=n

# Names that hold spaces, quotes and backslashes, typed plainly, escaped or
# quoted: each is one offer of the whole name.
mkdir -p "$work/odd/sp ace" "$work/odd/sp other"
touch "$work/odd/it's.htm" "$work/odd/back\slash.htm" "$work/odd/say \"hi\".html"
cd "$work/odd"
expect_bash "sp ace sp other " quillmere-cli -o sp
expect_bash "sp ace " quillmere-cli -o 'sp\ a'
expect_bash "sp ace " quillmere-cli -n "'sp a"
expect_bash "sp ace " quillmere-cli -n '"sp a'
expect_bash "it's.htm " quillmere-cli -n "it\\'"
expect_bash "back\\slash.htm " quillmere-cli -n 'back\\'
expect_bash 'say "hi".html ' quillmere-cli -n 'say\ \"'
cd "$work/site"

if command -v zsh >/dev/null; then
  zsh -n "$zsh_file" || fail "zsh: the file does not parse"
  # A command line typed into an interactive zsh in a pseudo terminal, Tab
  # pressed at its end: the line as completion left it (escape codes away).
  cat >"$work/complete.zsh" <<'ZSH'
zmodload zsh/zpty
zpty -b z zsh -f -i
# Keys typed before the line editor is up would be taken as plain text: the
# editor itself says when it is (the marker in two halves, so that the echo
# of this line does not hold it).
zpty -w z "PS1=''; fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -D; setopt nobeep;\
 zle-line-init() { print -rn -- LINE-''EDITING }; zle -N zle-line-init; cd ${(q)2}"
zpty -r z line '*LINE-EDITING*'
zpty -n -w z "$3"$'\t'$'\x05'" END"$'\n'
zpty -r z out '*END*'
print -r -- "$out"
zpty -d z
ZSH
  expect_zsh() {
    local typed=$1 expected=$2 got
    got=$(timeout 30 zsh -f "$work/complete.zsh" "$folder" "$work/odd" "$typed" |
      tr -d '\r' | sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/.\x08//g' | tail -1)
    got=${got%END}
    got=${got##*quillmere-cli }
    [[ ${got% } == "$expected" ]] || fail "zsh: '$typed' completes to '$got', not '$expected'"
  }
  expect_zsh "quillmere-cli -o sp\\ a" '-o sp\ ace' # the space typed after it takes the /
  expect_zsh "quillmere-cli -n it" "-n it\\'s.htm"
  expect_zsh "quillmere-cli -n back" '-n back\\slash.htm'
  expect_zsh "quillmere-cli --backup=nu" '--backup=numbered'
fi
if command -v fish >/dev/null; then
  fish -n "$fish_file" || fail "fish: the file does not parse"
  fish_offers() {
    fish --no-config -c "source '$fish_file'; complete -C '$1'" | cut -f1 | sort | tr '\n' ' '
  }
  got=$(fish_offers "quillmere-cli -s ")
  [[ $got == "flat full parent relative " ]] || fail "fish: -s offers '$got'"
  got=$(fish_offers "quillmere-cli -m scripts,co")
  [[ $got == "scripts,comments " ]] || fail "fish: -m scripts,co offers '$got'"
  got=$(fish_offers "quillmere-cli --line-breaks ")
  [[ $got == "crlf keep " ]] || fail "fish: --line-breaks offers '$got'"
  got=$(fish_offers "quillmere-cli --backup=nu")
  [[ $got == "--backup=numbered " ]] || fail "fish: --backup=nu offers '$got'"
  cd "$work/odd"
  got=$(fish_offers "quillmere-cli -o sp\\ a")
  [[ $got == "sp ace/ " ]] || fail "fish: -o sp\\ a offers '$got'"
  cd "$work/site"
fi

exit $failed
