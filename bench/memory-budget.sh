#!/usr/bin/env bash
# Peak memory of one run over several large pages with one job and with many,
# as a ratio: with a budget of bytes of pages in flight, more jobs must not
# mean proportionally more memory. The pages are generated in a temporary
# folder and removed again.
#
# Usage: bench/memory-budget.sh
# Environment:
#   QUILLMERE_CLI  the program (default: build/bin/quillmere-cli)
#   PAGES          pages (default: 8)
#   PAGE_MB        size of each page in MB (default: 200)
#   JOBS           the many jobs (default: 8)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cli=${QUILLMERE_CLI:-$here/build/bin/quillmere-cli}
pages=${PAGES:-8}
page_mb=${PAGE_MB:-200}
jobs=${JOBS:-8}
[[ -x $cli ]] || { echo "memory-budget: $cli: not built (set QUILLMERE_CLI)" >&2; exit 2; }
command -v /usr/bin/time >/dev/null || { echo "memory-budget: needs /usr/bin/time (package time)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/site"

python3 - "$work/site/p0.htm" "$page_mb" <<'PY'
import sys
chunk = ('<p>' + 'text ' * 50 + '</p>\n<script>var x=1;</script>\n<!-- c -->\n'
         '<iframe src=a></iframe>\n').encode()
with open(sys.argv[1], 'wb') as f:
    f.write(chunk * (int(sys.argv[2]) * 1024 * 1024 // len(chunk)))
PY
for ((i = 1; i < pages; i++)); do cp "$work/site/p0.htm" "$work/site/p$i.htm"; done

# Peak resident memory in KB of one run into a fresh destination.
peak() {
  rm -rf "$work/out"
  /usr/bin/time -f %M -o "$work/rss" "$cli" -q -j "$1" -o "$work/out" "$work/site"
  cat "$work/rss"
}

one=$(peak 1)
many=$(peak "$jobs")
awk -v one="$one" -v many="$many" -v jobs="$jobs" -v n="$pages" -v mb="$page_mb" 'BEGIN {
  printf "%d pages of %d MB: -j 1 peak %.0f MB, -j %d peak %.0f MB, ratio %.2f (jobs x page would be %d)\n",
         n, mb, one / 1024, jobs, many / 1024, many / one, jobs
}'
