# bash completion for quillmere-cli: options, their values, folders and pages.
_quillmere_cli() {
  local cur prev
  COMPREPLY=()
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  local opts="-h --help -V --version -m --remove -o --output -i --in-place -s --structure
    --line-breaks --backup -p --preserve -r --recursive --files-from -0 --null --exclude
    --copy-others --archives --archive-records -j --jobs -n --dry-run -v --verbose -q --quiet -l --list --json --shard"

  case $prev in
  -m | --remove)
    # Several kinds joined by commas: the one being typed is completed.
    local done="" last=$cur
    if [[ $cur == *,* ]]; then
      done=${cur%,*},
      last=${cur##*,}
    fi
    COMPREPLY=($(compgen -P "$done" -W "scripts iframes comments all" -- "$last"))
    compopt -o nospace 2>/dev/null
    return
    ;;
  -s | --structure)
    COMPREPLY=($(compgen -W "full parent flat relative" -- "$cur"))
    return
    ;;
  --line-breaks)
    COMPREPLY=($(compgen -W "keep crlf" -- "$cur"))
    return
    ;;
  --archive-records)
    COMPREPLY=($(compgen -W "replace conversion" -- "$cur"))
    return
    ;;
  -o | --output)
    COMPREPLY=($(compgen -d -- "$cur"))
    return
    ;;
  --files-from)
    COMPREPLY=($(compgen -f -- "$cur"))
    return
    ;;
  -j | --jobs | --exclude | --shard)
    return # a number, a pattern, K/N: nothing to offer
    ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$opts" -- "$cur"))
    return
  fi
  # Folders, and the pages among the files.
  local name
  COMPREPLY=($(compgen -d -- "$cur"))
  while IFS= read -r name; do
    [[ ${name,,} == *.htm || ${name,,} == *.html ]] && [[ ! -d $name ]] && COMPREPLY+=("$name")
  done < <(compgen -f -- "$cur")
}
complete -o filenames -F _quillmere_cli quillmere-cli
