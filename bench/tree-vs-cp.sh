#!/usr/bin/env bash
# Times `quillmere-cli -o` on a tree of pages against `cp -r` of the same tree,
# in one run, and prints the ratio. Each command writes a fresh copy into the
# same temporary folder; the tree is read once first so both start from a warm
# cache, and pending writes are flushed before every timed run.
#
# Usage: bench/tree-vs-cp.sh [TREE]
#   TREE  a folder of pages to use (for example a corpus of saved pages);
#         without it a tree of generated pages is made and removed again.
# Environment:
#   QUILLMERE_CLI  the program (default: build/bin/quillmere-cli)
#   RUNS           timed runs of each command (default: 5); the median counts
#   PAGES          generated pages (default: 3000)
#   JOBS           passed as -j when set (default: the program's own default)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cli=${QUILLMERE_CLI:-$here/build/bin/quillmere-cli}
runs=${RUNS:-5}
pages=${PAGES:-3000}
[[ -x $cli ]] || { echo "tree-vs-cp: $cli: not built (set QUILLMERE_CLI)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A page of a few tens of KB, shaped like a saved article: head with style
# and scripts, body text with comments, inline frames and tracking scripts.
make_template() {
  local variant=$1
  awk -v v="$variant" 'BEGIN {
    printf "<!DOCTYPE html>\r\n<html><head><title>Page %d</title>\r\n", v
    printf "<style><!-- body { margin: 0 } --></style>\r\n"
    printf "<script src=\"/js/app%d.js\"></script>\r\n", v
    printf "<script>\r\nwindow.dataLayer = window.dataLayer || [];\r\nfunction gtag(){dataLayer.push(arguments);}\r\n</script>\r\n"
    printf "</head><body>\r\n"
    for (i = 0; i < 60 + v * 7; i++) {
      printf "<div class=\"para\"><p>Paragraph %d of a saved page, with <a href=\"/link/%d\">a link</a> ", i, i
      printf "and enough ordinary text to look like an article that someone kept for later reading.</p></div>\r\n"
      if (i % 9 == 0) printf "<!-- section %d -->\r\n", i
      if (i % 17 == 0) printf "<iframe src=\"https://ads.example/%d\" width=300></iframe>\r\n", i
      if (i % 23 == 0) printf "<script type=\"text/javascript\">track(%d);</script>\r\n", i
      if (i % 31 == 0) printf "<noscript><img src=\"/pixel/%d\"></noscript>\r\n", i
    }
    printf "</body></html>\r\n"
  }'
}

generate_tree() {
  local root=$1 i
  mkdir -p "$root/templates"
  for i in 0 1 2 3 4 5 6 7; do make_template "$i" >"$root/templates/t$i.htm"; done
  for ((i = 0; i < pages; i++)); do
    local dir="$root/site/s$((i % 10))/d$((i / 10 % 10))"
    ((i % 100 == 0 || i < 100)) && mkdir -p "$dir"
    cp "$root/templates/t$((i % 8)).htm" "$dir/page$i.htm"
  done
  rm -r "$root/templates"
}

if [[ $# -ge 1 ]]; then
  tree=$(cd "$1" && pwd)
else
  generate_tree "$work/gen"
  tree=$work/gen/site
fi
count=$(find "$tree" -type f \( -iname '*.htm' -o -iname '*.html' \) | wc -l)
bytes=$(du -sb "$tree" | cut -f1)
cat $(find "$tree" -type f) >/dev/null 2>&1 || true # warm the cache

now_ns() { date +%s%N; }

# Median wall time in seconds of `$@`, each run into a fresh $work/dest.
time_runs() {
  local times=() r start end
  for ((r = 0; r < runs; r++)); do
    rm -rf "$work/dest"
    sync
    start=$(now_ns)
    "$@" >/dev/null
    end=$(now_ns)
    times+=($((end - start)))
  done
  rm -rf "$work/dest"
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.4f", a[int((NR + 1) / 2)] / 1e9 }'
}

jobs=()
[[ -n ${JOBS:-} ]] && jobs=(-j "$JOBS")

cp_time=$(time_runs cp -r "$tree" "$work/dest")
cli_time=$(time_runs "$cli" -q -r "${jobs[@]}" -o "$work/dest" -s parent "$tree")

awk -v n="$count" -v b="$bytes" -v cp="$cp_time" -v cli="$cli_time" -v runs="$runs" 'BEGIN {
  printf "tree: %d pages, %.1f MB; median of %d runs\n", n, b / 1e6, runs
  printf "cp -r:              %8.4f s\n", cp
  printf "quillmere-cli -o:   %8.4f s  (%.0f MB/s)\n", cli, b / 1e6 / cli
  printf "ratio cli / cp:     %8.2f\n", cli / cp
}'
