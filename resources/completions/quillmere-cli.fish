# fish completion for quillmere-cli: options, their values, folders and pages.

# -m takes kinds joined by commas: each offer keeps what was typed before
# the last comma.
function __quillmere_cli_kinds
    set -l done (string replace -r '[^,]*$' '' -- (commandline -ct))
    for kind in scripts iframes comments all
        echo $done$kind
    end
end

complete -c quillmere-cli -s h -l help -d 'Print the help text and exit'
complete -c quillmere-cli -s V -l version -d 'Print the version and exit'
complete -c quillmere-cli -s m -l remove -x -a '(__quillmere_cli_kinds)' -d 'What to remove, kinds joined by commas'
complete -c quillmere-cli -s o -l output -x -a '(__fish_complete_directories (commandline -ct))' -d 'Write results under DIR'
complete -c quillmere-cli -s i -l in-place -d 'Write results over their sources'
complete -c quillmere-cli -s s -l structure -x -a 'full parent flat relative' -d 'Output folders'
complete -c quillmere-cli -l line-breaks -x -a 'keep crlf' -d 'Line breaks of the cleaned pages'
complete -c quillmere-cli -s b -d 'In place: keep each original as --backup does'
complete -c quillmere-cli -l backup -f -a 'none off numbered t existing nil simple never' -d 'In place: keep each original first (--backup=CONTROL)'
complete -c quillmere-cli -s S -l suffix -x -d 'Backups are NAME+SUFFIX'
complete -c quillmere-cli -l protect-styles -x -a 'head all' -d 'Style blocks whose comments stay'
complete -c quillmere-cli -l seal -d 'Nothing on the cleaned pages can run'
complete -c quillmere-cli -l offline -d 'Sealed, and the pages load nothing from the network'
complete -c quillmere-cli -l unwrap-noscript -d 'Keep what noscript blocks hold, without their tags'
complete -c quillmere-cli -s p -l preserve -d 'Keep the source\'s time, mode, owner and group'
complete -c quillmere-cli -s r -l recursive -d 'With a folder: include all subfolders'
complete -c quillmere-cli -l files-from -r -F -d 'Also clean the pages named in FILE (- for stdin)'
complete -c quillmere-cli -s 0 -l null -d 'Names of --files-from and --list end in NUL'
complete -c quillmere-cli -l exclude -x -d 'Pass over the folders and pages GLOB matches'
complete -c quillmere-cli -l exclude-from -r -F -d 'Also pass over what the patterns in FILE match'
complete -c quillmere-cli -l ext -x -d 'The endings of the pages\' names, joined by commas'
complete -c quillmere-cli -l copy-others -d 'Into --output: also copy the files that are not pages'
complete -c quillmere-cli -s u -l update -d 'Into --output: pass over what is newer there'
complete -c quillmere-cli -l archives -d 'Search folders for web archives (.warc, .warc.gz)'
complete -c quillmere-cli -l archive-records -x -a 'replace conversion' -d 'How cleaned archive records are written'
complete -c quillmere-cli -s j -l jobs -x -d 'Pages cleaned at once'
complete -c quillmere-cli -s n -l dry-run -d 'Count what would be removed; write nothing'
complete -c quillmere-cli -s v -l verbose -d 'One line per page with its own counts'
complete -c quillmere-cli -s q -l quiet -d 'No progress bar, no summary'
complete -c quillmere-cli -s l -l list -d 'Print only the names of the pages that changed'
complete -c quillmere-cli -l json -d 'One JSON object per page and a summary'
