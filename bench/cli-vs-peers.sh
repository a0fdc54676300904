#!/usr/bin/env bash
# Whole processes on a tree of real pages, in one interleaved run: round after
# round, quillmere-cli on one job into a destination beside the fastest
# cleaner of the peer benchmark (htmlparser2, or PEER), and quillmere-cli
# with its default jobs beside `cp -r` of the same tree, and quillmere-cli on
# one job with --seal and with --offline beside it alone. Every command writes
# a fresh copy into the same scratch folder, removed and flushed before each
# run; the tree is read once first so all start from a warm cache. Prints
# the median seconds of each and the two ratios.
#
# Usage: bench/cli-vs-peers.sh TREE
#   TREE  a folder of pages, e.g. one made by ../shared/peer-bench/make-big-corpus.sh
# Environment:
#   QUILLMERE_CLI  the program (default: build/bin/quillmere-cli)
#   PEER_BENCH     the peer benchmark folder, set up with its setup.sh
#                  (default: ../shared/peer-bench beside the repository)
#   PEER           the peer to time (default: htmlparser2)
#   ROUNDS         rounds (default: 5)
#   OPTIONS        more options for quillmere-cli, e.g. "--line-breaks crlf"
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/lib/rounds.sh
source "$here/bench/lib/rounds.sh"
[[ $# -eq 1 && -d $1 ]] || { echo "usage: bench/cli-vs-peers.sh TREE" >&2; exit 2; }
tree=$(cd "$1" && pwd)
cli=${QUILLMERE_CLI:-$here/build/bin/quillmere-cli}
peers=${PEER_BENCH:-$here/../shared/peer-bench}
peer=${PEER:-htmlparser2}
rounds=${ROUNDS:-5}
[[ -x $cli ]] || { echo "cli-vs-peers: $cli: not built (set QUILLMERE_CLI)" >&2; exit 2; }
modules=$peers/peers/node_modules
[[ -d $modules ]] || modules=${XDG_CACHE_HOME:-$HOME/.cache}/quillmere-peer-bench/node_modules
[[ -d $modules ]] || { echo "cli-vs-peers: run $peers/setup.sh first" >&2; exit 2; }
export NODE_PATH=$modules

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-peers-XXXXXX")
trap 'rm -rf "$work"' EXIT
dest=$work/dest

names=("quillmere-cli -j 1" "$peer" "quillmere-cli" "cp -r" "-j 1 --seal" "-j 1 --offline")
run() {
  case $1 in
    0) "$cli" -q -r -j 1 -s parent ${OPTIONS:-} -o "$dest" "$tree" >/dev/null ;;
    1) node "$peers/peers/$peer.js" "$tree" "$dest" >/dev/null ;;
    2) "$cli" -q -r -s parent ${OPTIONS:-} -o "$dest" "$tree" >/dev/null ;;
    3) cp -r "$tree" "$dest" ;;
    4) "$cli" -q -r -j 1 -s parent --seal ${OPTIONS:-} -o "$dest" "$tree" >/dev/null ;;
    5) "$cli" -q -r -j 1 -s parent --offline ${OPTIONS:-} -o "$dest" "$tree" >/dev/null ;;
  esac
}

pages=$(find "$tree" -type f \( -iname '*.htm' -o -iname '*.html' \) | wc -l)
bytes=$(du -sb "$tree" | cut -f1)
find "$tree" -type f -exec cat {} + >/dev/null # warm the cache
# One checked run of each: it must write every page.
for k in 0 1 2 3 4 5; do
  rm -rf "$dest"
  run "$k" || { echo "cli-vs-peers: ${names[$k]} failed" >&2; exit 1; }
  written=$(find "$dest" -type f \( -iname '*.htm' -o -iname '*.html' \) | wc -l)
  [[ $written -eq $pages ]] || {
    echo "cli-vs-peers: ${names[$k]} wrote $written of $pages pages" >&2
    exit 1
  }
done

time_rounds "$rounds" 0 1 2 3 4 5
rm -rf "$dest"

awk -v pages="$pages" -v bytes="$bytes" -v rounds="$rounds" -v n0="${names[0]}" \
  -v n1="${names[1]}" -v n2="${names[2]}" -v n3="${names[3]}" -v n4="${names[4]}" \
  -v n5="${names[5]}" "$median_awk"'
  END {
    name[0] = n0; name[1] = n1; name[2] = n2; name[3] = n3; name[4] = n4; name[5] = n5
    printf "tree: %d pages, %.1f MB; median of %d interleaved rounds\n", pages, bytes / 1e6, rounds
    for (k = 0; k < 6; k++) {
      m[k] = median(k)
      printf "%-20s %8.3f s  %7.0f MB/s\n", name[k], m[k], bytes / 1e6 / m[k]
    }
    printf "%s is %.1f times as fast as %s\n", n0, m[1] / m[0], n1
    printf "%s takes %.2f of the time of %s\n", n2, m[2] / m[3], n3
    printf "%s takes %.2f and %s %.2f of the time of %s\n", n4, m[4] / m[0], n5, m[5] / m[0], n0
  }' "$work/times"
