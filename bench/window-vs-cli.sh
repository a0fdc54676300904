#!/usr/bin/env bash
# The window against the command line on the same pages, in one interleaved
# run: round after round, the window (offscreen, started by its test hook,
# which cleans the folder into a destination and quits) and quillmere-cli,
# both removing everything with their default jobs and writing CR LF line
# breaks (the window's default), each into a fresh destination in the same
# scratch folder, removed and flushed before each run. The pages are the PAGES largest of TREE, copied into the scratch folder
# once and read before the rounds, so all start from a warm cache. Prints the
# medians of the whole processes and of the window's run alone (Start to its
# end, as the window reports it), and the ratios to the command line.
#
# Usage: bench/window-vs-cli.sh TREE
#   TREE  a folder of pages, e.g. /tmp/bigc/tree or ../shared/corpus
# Environment:
#   QUILLMERE      the window program (default: build/bin/quillmere)
#   QUILLMERE_CLI  the command line (default: build/bin/quillmere-cli)
#   PAGES          how many pages (default: 400; 0 takes them all)
#   ROUNDS         rounds (default: 7)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/lib/rounds.sh
source "$here/bench/lib/rounds.sh"
[[ $# -eq 1 && -d $1 ]] || { echo "usage: bench/window-vs-cli.sh TREE" >&2; exit 2; }
source_tree=$(cd "$1" && pwd)
window=${QUILLMERE:-$here/build/bin/quillmere}
cli=${QUILLMERE_CLI:-$here/build/bin/quillmere-cli}
count=${PAGES:-400}
rounds=${ROUNDS:-7}
for program in "$window" "$cli"; do
  [[ -x $program ]] || { echo "window-vs-cli: $program: not built" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-window-XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/pages
dest=$work/dest
# A home of its own: the window reads and writes its settings there.
mkdir -p "$tree" "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config QT_QPA_PLATFORM=offscreen

# The largest pages, numbered so that names from several folders cannot meet.
# (Listed into a file first: head closing the pipe early would fail sort.)
find "$source_tree" -type f \( -iname '*.htm' -o -iname '*.html' \) -printf '%s\t%p\n' |
  sort -rn >"$work/list"
((count > 0)) || count=$(wc -l <"$work/list")
head -n "$count" "$work/list" | cut -f2 |
  awk '{ base = $0; sub(/.*\//, "", base); printf "%s\t%05d-%s\n", $0, NR, base }' |
  while IFS=$'\t' read -r from name; do cp "$from" "$tree/$name"; done
pages=$(find "$tree" -type f | wc -l)
bytes=$(du -sb "$tree" | cut -f1)
find "$tree" -type f -exec cat {} + >/dev/null # warm the cache

names=("window" "quillmere-cli")
run() {
  case $1 in
    0) QUILLMERE_TEST_RUN_AND_QUIT=$dest "$window" "$tree" 2>>"$work/window-runs" ;;
    1) "$cli" -q -r -s parent --line-breaks crlf -o "$dest" "$tree" >/dev/null ;;
  esac
}

# One checked run of each: it must write every page, the same bytes.
for k in 0 1; do
  rm -rf "$dest"
  run "$k" || { echo "window-vs-cli: ${names[$k]} failed" >&2; exit 1; }
  written=$(find "$dest" -type f | wc -l)
  [[ $written -eq $pages ]] || {
    echo "window-vs-cli: ${names[$k]} wrote $written of $pages pages" >&2
    exit 1
  }
  mv "$dest" "$work/checked$k"
done
diff -r "$work/checked0" "$work/checked1" >/dev/null ||
  { echo "window-vs-cli: the window and the command line wrote different pages" >&2; exit 1; }
rm -rf "$work/checked0" "$work/checked1"
: >"$work/window-runs"

time_rounds "$rounds" 0 1
grep -o 'window run: [0-9.]*' "$work/window-runs" | awk '{ print 2, $3 * 1e9 }' >>"$work/times"

awk -v pages="$pages" -v bytes="$bytes" -v rounds="$rounds" "$median_awk"'
  function range(k,   i, lo, hi) {
    lo = hi = t[k, 0]
    for (i = 1; i < c[k]; i++) { if (t[k, i] < lo) lo = t[k, i]; if (t[k, i] > hi) hi = t[k, i] }
    return sprintf("%.3f-%.3f", lo, hi)
  }
  END {
    name[0] = "window (process)"; name[1] = "quillmere-cli"; name[2] = "window (run alone)"
    printf "pages: %d, %.1f MB; median of %d interleaved rounds\n", pages, bytes / 1e6, rounds
    for (k = 0; k < 3; k++) {
      m[k] = median(k)
      printf "%-20s %8.3f s  (%s s)  %7.0f MB/s\n", name[k], m[k], range(k), bytes / 1e6 / m[k]
    }
    printf "the window process takes %.2f of the time of quillmere-cli\n", m[0] / m[1]
    printf "the window run alone takes %.2f of the time of quillmere-cli\n", m[2] / m[1]
  }' "$work/times"
