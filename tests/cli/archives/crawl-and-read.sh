#!/usr/bin/env bash
# Archives made by a real crawler, cleaned, and read back by a reader we did
# not write: nginx serves a copy of examples/ and generated pages on
# 127.0.0.1, three ways (gzip with chunked responses, chunked without gzip,
# plain with Content-Length); wget crawls each into an archive (compressed,
# compressed, plain); quillmere-cli cleans them, replacing records and adding
# conversion records; warcio (from npm) reads every written archive back.
#   crawl-and-read.sh QUILLMERE-CLI SOURCE-DIR READER-DIR   (KEEP_WORK=1 keeps its folder)
# Exits 77 (skipped) with a line saying why when a tool cannot be had.
set -euo pipefail

cli=$1
source_dir=$2
reader_dir=$3
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "skipped: $*"
  exit 77
}
command -v nginx >/dev/null || [[ -x /usr/sbin/nginx ]] || skip "nginx is not installed (scripts/install-deps)"
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
command -v wget >/dev/null || skip "wget is not installed (scripts/install-deps)"
command -v node >/dev/null || skip "node is not installed (scripts/install-deps)"
command -v npm >/dev/null || skip "npm is not installed (scripts/install-deps)"

# The reader is installed once per build folder, from the committed lock.
mkdir -p "$reader_dir"
(
  flock 9
  if ! cmp -s "$here/package-lock.json" "$reader_dir/package-lock.json" ||
    [[ ! -d $reader_dir/node_modules/warcio ]]; then
    cp "$here/package.json" "$here/package-lock.json" "$here/read-back.mjs" "$reader_dir/"
    npm ci --prefix "$reader_dir" --no-audit --no-fund --silent >/dev/null 2>&1 ||
      exit 3
  fi
  cp "$here/read-back.mjs" "$reader_dir/"
) 9>"$reader_dir.lock" || skip "npm could not install warcio from the registry"

work=$(mktemp -d)
nginx_pid=""
cleanup() {
  [[ -n $nginx_pid ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  if [[ -n ${KEEP_WORK:-} ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
chmod 755 "$work"

# The site: the samples, and pages made here that the samples lack: a long
# page (many chunks), XHTML, a page with nothing to remove, and files that are
# not pages.
site=$work/site
mkdir -p "$site/gen"
cp -r "$source_dir/examples/." "$site/"
{
  echo "<html><head><title>long</title><script>var a = 1;</script></head><body>"
  for i in $(seq 1 3000); do
    echo "<p>paragraph $i <!-- note $i --> <iframe title=\"t$i\"></iframe></p>"
  done
  echo "</body></html>"
} >"$site/gen/long.html"
printf '<?xml version="1.0"?>\r\n<html xmlns="http://www.w3.org/1999/xhtml"><body><script>x()</script><p>x</p></body></html>\r\n' \
  >"$site/gen/page.xhtml"
printf '<html><body><p>nothing to remove here</p></body></html>\n' >"$site/gen/quiet.html"
printf 'body { color: black } /* <!-- not a page --> */\n' >"$site/gen/style.css"
head -c 3000 /dev/urandom >"$site/gen/blob.bin"
{
  echo '<html><head><link rel="stylesheet" href="gen/style.css"></head><body><!-- start -->'
  (cd "$site" && find . -type f ! -name start.html | sed 's|^\./||' | sort) |
    while read -r f; do echo "<a href=\"$f\">$f</a>"; done
  echo '<script src="x.js"></script></body></html>'
} >"$site/start.html"
chmod -R a+rX "$site"

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# One nginx, three servers; the ports are chosen free and tried again should
# another test take one first.
start_nginx() {
  gzip_port=$(free_port) chunked_port=$(free_port) plain_port=$(free_port)
  mkdir -p "$work/nginx"
  cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
master_process off;
pid $work/nginx/nginx.pid;
error_log stderr;
events {}
http {
  access_log off;
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  types { text/html html htm; application/xhtml+xml xhtml; text/css css; text/plain txt;
          application/octet-stream bin; }
  root $site;
  server { listen 127.0.0.1:$gzip_port; gzip on; gzip_min_length 0;
           gzip_types application/xhtml+xml text/css text/plain; }
  server { listen 127.0.0.1:$chunked_port; ssi on; ssi_types application/xhtml+xml; }
  server { listen 127.0.0.1:$plain_port; }
}
CONF
  "$nginx_bin" -e stderr -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>"$work/nginx/log" &
  nginx_pid=$!
  for _ in $(seq 1 200); do
    if wget -q -O /dev/null "http://127.0.0.1:$plain_port/start.html" 2>/dev/null &&
      wget -q -O /dev/null "http://127.0.0.1:$gzip_port/start.html" 2>/dev/null &&
      wget -q -O /dev/null "http://127.0.0.1:$chunked_port/start.html" 2>/dev/null; then
      return 0
    fi
    kill -0 "$nginx_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$nginx_pid" 2>/dev/null || true
  wait "$nginx_pid" 2>/dev/null || true
  nginx_pid=""
  return 1
}
started=no
for _ in 1 2 3 4 5; do
  if start_nginx; then
    started=yes
    break
  fi
done
[[ $started == yes ]] || {
  cat "$work/nginx/log"
  skip "nginx did not start on 127.0.0.1"
}

crawl() { # NAME PORT [WGET-OPTION...]
  local name=$1 port=$2
  shift 2
  (cd "$work" && wget -q -r -l inf -e robots=off --compression=gzip "$@" \
    --warc-file="crawls/$name" -P "dl-$name" "http://127.0.0.1:$port/start.html") || true
}
mkdir -p "$work/crawls"
crawl gzip-chunked "$gzip_port"
crawl chunked "$chunked_port"
crawl plain "$plain_port" --no-warc-compression
ls "$work/crawls"

# What the crawls must hold for the test to mean anything.
zcat "$work/crawls/gzip-chunked.warc.gz" | grep -a >/dev/null '^Content-Encoding: gzip' ||
  { echo "the gzip crawl holds no gzip response"; exit 1; }
zcat "$work/crawls/gzip-chunked.warc.gz" | grep -a >/dev/null '^Transfer-Encoding: chunked' ||
  { echo "the gzip crawl holds no chunked response"; exit 1; }
zcat "$work/crawls/chunked.warc.gz" | grep -a >/dev/null '^Transfer-Encoding: chunked' ||
  { echo "the chunked crawl holds no chunked response"; exit 1; }
grep -aq '^Content-Length: ' "$work/crawls/plain.warc" ||
  { echo "the plain crawl holds no response with a length"; exit 1; }

status=0
for mode in replace conversion; do
  "$cli" -q --json --archive-records "$mode" -o "$work/out-$mode" "$work/crawls" --archives \
    >"$work/$mode.json" || { echo "quillmere-cli failed ($mode)"; cat "$work/$mode.json"; exit 1; }
  for original in "$work"/crawls/*; do
    written=$work/out-$mode/crawls/$(basename "$original")
    [[ -f $written ]] || { echo "$written was not written"; status=1; continue; }
    result=$(node "$reader_dir/read-back.mjs" "$cli" "$original" "$written" "$mode") || { status=1; continue; }
    echo "$mode $(basename "$original"): $result"
    # Every crawl has pages with something to remove.
    [[ $result == *'"cleaned":0,'* ]] && { echo "nothing was cleaned in $written"; status=1; }
  done
done
exit $status
