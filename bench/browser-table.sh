#!/usr/bin/env bash
# What pages try to do in a real browser, before cleaning and after each way of
# cleaning: remote requests, scripts run, preconnect sockets (see
# browser/browser-table.mjs). Needs chromium on PATH and node; the advertising
# and tracking hosts come from the EasyList and EasyPrivacy lists of Debian's
# webext-ublock-origin-chromium, unpacked into the scratch folder, not installed.
#
#   bench/browser-table.sh QUILLMERE_CLI PAGES [OPTIONS...]
#
# Each OPTIONS is one quoted set of options (default: "-m all", "-m all --seal",
# "-m all --offline"). Prints a Markdown table; the scratch folder with every
# page's record is kept and named on standard error.
set -euo pipefail
[[ $# -ge 2 ]] || { sed -n '2,13p' "$0" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
cli=$(realpath "$1")
pages=$(realpath "$2")
shift 2

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-browser-table.XXXXXX")
echo "browser-table: scratch folder $work" >&2
(cd "$work" && apt-get download -qq webext-ublock-origin-chromium >/dev/null 2>&1 && dpkg-deb -x ./*.deb lists)
lists=$(find "$work/lists" -name 'easylist.txt' -o -name 'easyprivacy.txt' | sort)
[[ -n "$lists" ]] || { echo "browser-table: could not unpack EasyList and EasyPrivacy" >&2; exit 1; }
"$here/../tests/browser/install-node-modules"
# shellcheck disable=SC2086
exec node "$here/browser/browser-table.mjs" "$cli" "$pages" "$work" $lists ${1+-- "$@"}
