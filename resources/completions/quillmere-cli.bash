# bash completion for quillmere-cli: options, their values, folders and pages.

# The word being completed as the shell will read it: a quote it starts with
# and the backslashes before characters taken away, so that folders and
# pages whose names hold spaces, quotes or backslashes are found.
_quillmere_cli_unquoted() {
  local word=$1
  case $word in
  \'*) printf '%s' "${word#\'}" ;;
  \"*)
    word=${word#\"}
    printf '%s' "$word" | sed -E 's/\\([$`"\\])/\1/g'
    ;;
  *) printf '%s' "$word" | sed -E 's/\\(.)/\1/g' ;;
  esac
}

# Fills COMPREPLY with the lines of standard input, one offer each, so that a
# name with a space stays one offer.
_quillmere_cli_offer() {
  local line
  while IFS= read -r line; do COMPREPLY+=("$line"); done
}

_quillmere_cli() {
  local cur prev
  COMPREPLY=()
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  local opts="-h --help -V --version -m --remove -o --output -i --in-place -s --structure
    --line-breaks -b --backup -S --suffix -p --preserve -r --recursive --files-from -0 --null
    --exclude --exclude-from --ext --copy-others --archives --archive-records -u --update -j --jobs -n --dry-run -v --verbose -q --quiet -l --list --json
    --protect-styles --seal --offline --unwrap-noscript"

  # "--backup=nu": bash splits the word at "=".
  if [[ $prev == = && ${COMP_WORDS[COMP_CWORD - 2]} == --backup ]] || [[ $cur == --backup=* ]]; then
    _quillmere_cli_offer < <(compgen -W "none off numbered t existing nil simple never" -- "${cur#--backup=}")
    return
  fi
  case $prev in
  -m | --remove)
    # Several kinds joined by commas: the one being typed is completed.
    local done="" last=$cur
    if [[ $cur == *,* ]]; then
      done=${cur%,*},
      last=${cur##*,}
    fi
    _quillmere_cli_offer < <(compgen -P "$done" -W "scripts iframes comments all" -- "$last")
    compopt -o nospace 2>/dev/null
    return
    ;;
  -s | --structure)
    _quillmere_cli_offer < <(compgen -W "full parent flat relative" -- "$cur")
    return
    ;;
  --line-breaks)
    _quillmere_cli_offer < <(compgen -W "keep crlf" -- "$cur")
    return
    ;;
  --protect-styles)
    _quillmere_cli_offer < <(compgen -W "head all" -- "$cur")
    return
    ;;
  --archive-records)
    _quillmere_cli_offer < <(compgen -W "replace conversion" -- "$cur")
    return
    ;;
  -o | --output)
    _quillmere_cli_offer < <(compgen -d -- "$(_quillmere_cli_unquoted "$cur")")
    return
    ;;
  --files-from | --exclude-from)
    _quillmere_cli_offer < <(compgen -f -- "$(_quillmere_cli_unquoted "$cur")")
    return
    ;;
  -j | --jobs | --exclude | -S | --suffix | --ext)
    return # a number, a pattern, a suffix, endings: nothing to offer
    ;;
  esac

  if [[ $cur == -* ]]; then
    _quillmere_cli_offer < <(compgen -W "$opts" -- "$cur")
    return
  fi
  # Folders, and the pages among the files.
  local name typed
  typed=$(_quillmere_cli_unquoted "$cur")
  _quillmere_cli_offer < <(compgen -d -- "$typed")
  while IFS= read -r name; do
    [[ ${name,,} == *.htm || ${name,,} == *.html ]] && [[ ! -d $name ]] && COMPREPLY+=("$name")
  done < <(compgen -f -- "$typed")
}
complete -o filenames -F _quillmere_cli quillmere-cli
