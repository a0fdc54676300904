#!/usr/bin/env bash
# Times how long quillmere-cli takes to end after an interrupt that comes
# during the folder search, on a tree of many empty folders and two pages,
# and checks that neither page was cleaned. Prints the time of the whole
# search for comparison and the median time from the signal to the exit.
#
# Usage: bench/interrupt-search.sh
# Environment:
#   QUILLMERE_CLI  the program (default: build/bin/quillmere-cli)
#   FOLDERS        empty folders in the tree (default: 200000)
#   RUNS           interrupted runs (default: 5); the median counts
#   DELAY          seconds from the start to the signal (default: 0.3)
#   SIGNAL         the signal sent (default: INT)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cli=${QUILLMERE_CLI:-$here/build/bin/quillmere-cli}
folders=${FOLDERS:-200000}
runs=${RUNS:-5}
delay=${DELAY:-0.3}
signal=${SIGNAL:-INT}
[[ -x $cli ]] || { echo "interrupt-search: $cli: not built (set QUILLMERE_CLI)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree

# Folders of 500 each, then a page before them all and one after.
echo "making $folders folders..." >&2
per=500
(cd "$work" && mkdir tree && cd tree &&
  for ((i = 0; i * per < folders; i++)); do
    top=$(printf 'f%05d' "$i")
    mkdir "$top"
    n=$((folders - i * per < per ? folders - i * per : per))
    (cd "$top" && seq -f 'g%05.0f' 1 "$n" | xargs mkdir)
  done)
page='<p>kept</p><script>x()</script>'
printf '%s\n' "$page" >"$tree/a.htm"
last=$(find "$tree" -mindepth 2 -maxdepth 2 -type d | sort | tail -1)
printf '%s\n' "$page" >"$last/z.htm"

now() { date +%s%N; }
ms() { echo $((($2 - $1) / 1000000)); }

start=$(now)
"$cli" -n -q -r "$tree"
echo "whole search: $(ms "$start" "$(now)") ms"

# Job control, so that the background run keeps SIGINT (a shell script's
# background jobs ignore it otherwise).
set -m
times=()
for ((run = 0; run < runs; run++)); do
  "$cli" -v -i -r "$tree" >"$work/out" 2>"$work/err" &
  pid=$!
  sleep "$delay"
  sent=$(now)
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  times+=("$(ms "$sent" "$(now)")")
  if [[ $(cat "$tree/a.htm") != "$page" || $(cat "$last/z.htm") != "$page" ]]; then
    echo "interrupt-search: a page was cleaned after the interrupt" >&2
    exit 1
  fi
  grep -q interrupted "$work/err" || {
    echo "interrupt-search: the run was not interrupted (status $status)" >&2
    exit 1
  }
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "signal to exit: ${times[*]} ms; median $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted") ms"
