#!/usr/bin/env bash
# Web archives of real pages, whole processes, in one interleaved run. A tree
# of pages is served by nginx on 127.0.0.1 (gzip on) and crawled COPIES times
# by wget into .warc.gz files and once more into a plain .warc; wget asks for
# identity bodies unless COMPRESSION=gzip, which gets gzip-compressed chunked
# responses, as crawlers that ask for them do. Then, round after round:
#   zcat A.warc.gz > /dev/null   beside  quillmere-cli -j 1 A.warc.gz
#   cp A.warc                    beside  quillmere-cli -j 1 A.warc
#   quillmere-cli -j 1 --archives DIR  beside  quillmere-cli --archives DIR (default jobs)
#   warcio (unpack the pages) + the fastest peer cleaner + warcio (pack again)
# A.warc.gz is the COPIES crawls joined (a .warc.gz is a run of members) and
# DIR holds ARCHIVES of them as files of their own. Both folder runs are
# pinned to the processors CPUS (taskset), where the default jobs are one a
# processor. Prints the median seconds of each, the ratios the targets are
# given in, and the most memory one run held; the last line is the folder's.
#
# Usage: bench/archives-vs-zcat.sh [TREE]   (default: ../shared/corpus/readability)
# Environment:
#   QUILLMERE_CLI  the program (default: build/bin/quillmere-cli)
#   PEER_BENCH     the peer benchmark folder, set up with its setup.sh
#                  (default: ../shared/peer-bench beside the repository)
#   PEER           the peer cleaner (default: htmlparser2; none: no round trip)
#   COPIES         crawls of the tree (default: 20)
#   CPUS           processors of the folder runs, as taskset -c takes them
#                  (default: all this script may use); give idle ones
#   ARCHIVES       archives in the folder (default: 4 a processor of CPUS:
#                  as each goes to one job, N archives on K jobs go at most
#                  N / ceil(N / K) times as fast as on one)
#   COMPRESSION    what wget asks the server for: none (default) or gzip
#   ROUNDS         rounds (default: 5)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/lib/rounds.sh
source "$here/bench/lib/rounds.sh"
tree=$(cd "${1:-$here/../shared/corpus/readability}" && pwd)
cli=${QUILLMERE_CLI:-$here/build/bin/quillmere-cli}
peers=${PEER_BENCH:-$here/../shared/peer-bench}
peer=${PEER:-htmlparser2}
copies=${COPIES:-20}
compression=${COMPRESSION:-none}
rounds=${ROUNDS:-5}
cpus=${CPUS:-$(taskset -cp $$ | sed 's/.*: //')}
processors=$(taskset -c "$cpus" nproc)
archives=${ARCHIVES:-$((4 * processors))}
[[ -x $cli ]] || { echo "archives-vs-zcat: $cli: not built (set QUILLMERE_CLI)" >&2; exit 2; }
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[[ -x $nginx_bin ]] || { echo "archives-vs-zcat: nginx is not installed" >&2; exit 2; }
reader=$here/build/tests/cli/archive-reader/node_modules
[[ -d $reader/warcio ]] || { echo "archives-vs-zcat: run ctest -R ArchivesFromRealCrawlers once (it installs warcio)" >&2; exit 2; }
modules=$peers/peers/node_modules
[[ $peer == none || -d $modules ]] || { echo "archives-vs-zcat: run $peers/setup.sh first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-archives-XXXXXX")
nginx_pid=""
trap '[[ -n $nginx_pid ]] && kill $nginx_pid; rm -rf "$work"' EXIT
chmod 755 "$work"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/nginx.conf" <<CONF
daemon off;
master_process off;
error_log stderr;
pid $work/nginx.pid;
events {}
http {
  access_log off;
  client_body_temp_path $work; proxy_temp_path $work; fastcgi_temp_path $work;
  uwsgi_temp_path $work; scgi_temp_path $work;
  types { text/html html htm; text/css css; image/png png; image/jpeg jpg jpeg; }
  server { listen 127.0.0.1:$port; root $tree; gzip on; gzip_min_length 0; }
}
CONF
"$nginx_bin" -e stderr -p "$work" -c "$work/nginx.conf" 2>"$work/nginx.log" &
nginx_pid=$!
(cd "$tree" && find . -type f | sed "s|^\./|http://127.0.0.1:$port/|" | sort) >"$work/urls"
for _ in $(seq 1 200); do
  wget -q -O /dev/null "$(head -1 "$work/urls")" 2>/dev/null && break
  sleep 0.05
done
mkdir -p "$work/crawls" "$work/dir"
for ((c = 0; c < copies; c++)); do
  (cd "$work" && wget -q -i urls --compression="$compression" -O /dev/null --warc-file="crawls/crawl-$c" \
    --no-warc-keep-log) || true
done
for ((a = 0; a < archives; a++)); do
  cp "$work/crawls/crawl-$((a % copies)).warc.gz" "$work/dir/archive-$a.warc.gz"
done
(cd "$work" && wget -q -i urls --compression="$compression" -O /dev/null --warc-file=plain \
  --no-warc-compression --no-warc-keep-log) || true
kill "$nginx_pid"
wait "$nginx_pid" 2>/dev/null || true
nginx_pid=""
cat "$work"/crawls/*.warc.gz >"$work/all.warc.gz"
for ((c = 1; c < copies; c++)); do cat "$work/plain.warc"; done >"$work/more.warc"
cat "$work/more.warc" >>"$work/plain.warc"
rm "$work/more.warc"
gz=$work/all.warc.gz plain=$work/plain.warc dest=$work/dest

names=("zcat .warc.gz" "quillmere-cli -j 1 .warc.gz" "cp .warc" "quillmere-cli -j 1 .warc"
  "quillmere-cli -j 1 folder" "quillmere-cli folder" "warcio + $peer + warcio")
run() {
  case $1 in
    0) zcat "$gz" >/dev/null ;;
    1) "$cli" -q -j 1 -o "$dest" "$gz" >/dev/null ;;
    2) mkdir -p "$dest" && cp "$plain" "$dest/" ;;
    3) "$cli" -q -j 1 -o "$dest" "$plain" >/dev/null ;;
    4) taskset -c "$cpus" "$cli" -q -j 1 --archives -o "$dest" "$work/dir" >/dev/null ;;
    5) taskset -c "$cpus" "$cli" -q --archives -o "$dest" "$work/dir" >/dev/null ;;
    6) NODE_PATH=$reader node "$here/bench/warcio-peer.mjs" "$gz" "$dest" "$peers/peers/$peer.js" ;;
  esac
}

# One checked run of the round trip: it must write an archive.
cases=(0 1 2 3 4 5 6)
if [[ $peer == none ]]; then
  cases=(0 1 2 3 4 5)
else
  rm -rf "$dest"
  run 6
  [[ -s $dest/cleaned.warc.gz ]] || { echo "archives-vs-zcat: the warcio round trip wrote nothing" >&2; exit 1; }
fi
cat "$gz" "$plain" "$work"/dir/* >/dev/null # warm the cache
time_rounds "$rounds" "${cases[@]}"

# The floor of a plain archive: the digests of the records written anew,
# computed over the cleaned archive read record by record (archive_floor).
floor=$(dirname "$cli")/archive_floor
floors="- -"
if [[ -x $floor ]]; then
  rm -rf "$dest"
  run 3
  cleaned=$(find "$dest" -name '*.warc' | head -1)
  floors=$("$floor" "$cleaned" "$rounds" | cut -d' ' -f1,2)
fi

# Memory: the most any one run held, beside the archive's size.
rm -rf "$dest"
rss=$(/usr/bin/time -f %M "$cli" -q -j 1 -o "$dest" "$gz" 2>&1 >/dev/null | tail -1)
rm -rf "$dest"
records=$(zcat "$gz" | grep -ac '^WARC-Type: ' || true)
awk -v gzsize="$(stat -c %s "$gz")" -v plainsize="$(stat -c %s "$plain")" -v rounds="$rounds" \
  -v records="$records" -v rss="$rss" -v compression="$compression" -v jobs="$processors" \
  -v cpus="$cpus" -v archives="$archives" -v floors="$floors" \
  -v names="$(printf '%s\n' "${names[@]}")" "$median_awk"'
  BEGIN { split(names, name, "\n") }
  END {
    printf ".warc.gz: %.1f MB, %d records; .warc: %.1f MB; bodies: %s; median of %d interleaved rounds\n",
      gzsize / 1e6, records, plainsize / 1e6, compression, rounds
    for (k = 0; k < 7; k++) {
      if (!c[k]) continue
      m[k] = median(k)
      printf "%-32s %8.3f s\n", name[k + 1], m[k]
    }
    printf "quillmere-cli -j 1 .warc.gz takes %.2f of the time of zcat (target: at most 1.5)\n", m[1] / m[0]
    printf "quillmere-cli -j 1 .warc takes %.2f of the time of cp (target: at most 1)\n", m[3] / m[2]
    split(floors, f, " ")
    if (f[2] != "-")
      printf "floor of the .warc: reading the cleaned archive takes %.3f s, with the digests of its responses %.3f s (%.2f of cp)\n",
        f[1], f[2], f[2] / m[2]
    if (c[6]) printf "the warcio round trip takes %.1f times as long as quillmere-cli -j 1\n", m[6] / m[1]
    printf "quillmere-cli -j 1 .warc.gz held at most %.1f MB for an archive of %.1f MB\n", rss / 1e3, gzsize / 1e6
    printf "a folder of %d archives on %d processors (%s): the default jobs go %.2f times as fast as -j 1 (target: 0.8 x %d = %.1f)\n",
      archives, jobs, cpus, m[4] / m[5], jobs, 0.8 * jobs
  }' "$work/times"
