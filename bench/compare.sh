#!/usr/bin/env bash
# Compares quillmere-cli -m all with other ways of removing scripts, inline
# frames and comments from a tree of saved pages: a perl one-liner, a sed
# one-liner, a Python html.parser script (bench/html_parser_clean.py) and an
# xsltproc pipeline over libxml2's HTML parser (bench/strip.xsl). For each it
# prints the time (median of RUNS), what is left of each kind in its results,
# and how many pages come out the same as quillmere-cli's.
#
# Usage: bench/compare.sh [TREE]
#   TREE  a folder of pages (for example a corpus of saved pages); without it
#         a tree of generated pages is made, with the cases on which the tools
#         disagree, and removed again. TREE itself is never written.
# Environment:
#   QUILLMERE_CLI  the program (default: build/bin/quillmere-cli)
#   RUNS           timed runs of each tool (default: 3)
#   PAGES          generated pages (default: 2000)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cli=${QUILLMERE_CLI:-$here/build/bin/quillmere-cli}
runs=${RUNS:-3}
pages=${PAGES:-2000}
python=$(command -v /usr/bin/python3 || command -v python3 || true)
[[ -x $cli ]] || { echo "compare: $cli: not built (set QUILLMERE_CLI)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A generated page: a saved article with CR LF breaks and, besides the usual
# scripts, frames and comments, the cases where the ways differ. Every
# paragraph carries a marker "para-N" so that lost text can be counted.
make_page() {
  awk -v v="$1" 'BEGIN {
    printf "<!DOCTYPE html>\r\n<html><head><title>Page %d</title>\r\n", v
    printf "<style><!-- body { margin: 0 } --></style>\r\n"
    printf "<script src=\"/js/app%d.js\"></script>\r\n", v
    printf "<script type=\"text/javascript\"><!--\r\nvar note = \"<!-- not a comment -->\";\r\n"
    printf "document.write(\"<script src=ad.js><\\/script>\");\r\n//--></script>\r\n"
    printf "<SCRIPT>var upper = %d;</SCRIPT>\r\n</head><body>\r\n", v
    printf "<noscript><img src=\"/pixel.gif\"></noscript>\r\n"
    for (i = 0; i < 40 + v % 40; i++) {
      printf "<p>para-%d: ordinary text of a saved page, long enough to look like an article.</p>\r\n", i
      if (i % 7 == 0) printf "<!-- section %d -->\r\n", i
      if (i % 11 == 0) printf "<p>para-%d-inline before</p><script>track(%d)</script><p>para-%d-inline after</p>\r\n", i, i, i
      if (i % 13 == 0) printf "<iframe src=\"https://ads.example/%d\" width=300></iframe>\r\n", i
      if (i % 29 == 0) printf "<!--\r\n  a comment over\r\n  three lines\r\n-->\r\n"
    }
    printf "<!--[if lt IE 9]><script src=\"/js/html5shiv.js\"></script><![endif]-->\r\n"
    printf "<IFRAME\tsrc=\"/frame.html\"></IFRAME>\r\n"
    printf "<xmp><script>shown()</script> <!-- shown --></xmp>\r\n"
    printf "</body></html>\r\n"
  }'
}

if [[ $# -ge 1 ]]; then
  tree=$(cd "$1" && pwd)
  generated=0
else
  tree=$work/tree
  generated=1
  for v in $(seq 0 39); do make_page "$v" >"$work/page$v.html"; done
  for ((n = 0; n < pages; n++)); do
    mkdir -p "$tree/part$((n % 20))"
    cp "$work/page$((n % 40)).html" "$tree/part$((n % 20))/page$n.html"
  done
  rm -f "$work"/page*.html
fi
page_count=$(find "$tree" -type f \( -iname '*.htm' -o -iname '*.html' \) | wc -l)
megabytes=$(find "$tree" -type f \( -iname '*.htm' -o -iname '*.html' \) -printf '%s\n' |
  awk '{ s += $1 } END { printf "%.1f", s / 1e6 }')
find "$tree" -type f -exec cat {} + >/dev/null

# Each way is a function run_NAME of the tree ($1) and its output folder ($2),
# which is missing at the start. A way that cleans in place has a function
# prepare_NAME too, which copies the tree to $2 before the clock starts.
run_quillmere() { "$cli" -q -m all -r -s parent -o "$2" "$1" && mv "$2/$(basename "$1")" "$2.q" &&
  rmdir "$2" && mv "$2.q" "$2"; }
run_quillmere_j1() { "$cli" -q -j 1 -m all -r -s parent -o "$2" "$1" &&
  mv "$2/$(basename "$1")" "$2.q" && rmdir "$2" && mv "$2.q" "$2"; }
prepare_perl() { cp -r "$1" "$2"; }
run_perl() {
  find "$2" -type f \( -iname '*.htm' -o -iname '*.html' \) -exec perl -0777 -pi -e \
    's/<script\b.*?<\/script>//gis; s/<noscript\b.*?<\/noscript>//gis; s/<iframe\b.*?<\/iframe>//gis; s/<!--.*?-->//gs' \
    {} +
}
prepare_sed() { cp -r "$1" "$2"; }
run_sed() {
  find "$2" -type f \( -iname '*.htm' -o -iname '*.html' \) -exec sed -i \
    -e '/<script/I,/<\/script>/Id' -e '/<noscript/I,/<\/noscript>/Id' \
    -e '/<iframe/I,/<\/iframe>/Id' -e 's/<!--.*-->//g' {} +
}
run_python() { "$python" "$here/bench/html_parser_clean.py" "$1" "$2"; }
run_xslt() {
  (cd "$1" && find . -type f \( -iname '*.htm' -o -iname '*.html' \)) | while read -r page; do
    mkdir -p "$2/$(dirname "$page")"
    xsltproc --html --nonet --novalid -o "$2/$page" "$here/bench/strip.xsl" "$1/$page" 2>/dev/null ||
      true
  done
}

# Comments only: the same ways, told to leave scripts and frames alone.
run_quillmere_comments() { "$cli" -q -m comments -r -s parent -o "$2" "$1" &&
  mv "$2/$(basename "$1")" "$2.q" && rmdir "$2" && mv "$2.q" "$2"; }
prepare_perl_comments() { cp -r "$1" "$2"; }
run_perl_comments() {
  find "$2" -type f \( -iname '*.htm' -o -iname '*.html' \) -exec perl -0777 -pi -e 's/<!--.*?-->//gs' {} +
}
prepare_sed_comments() { cp -r "$1" "$2"; }
run_sed_comments() {
  find "$2" -type f \( -iname '*.htm' -o -iname '*.html' \) -exec sed -i -e 's/<!--.*-->//g' {} +
}
run_python_comments() { "$python" "$here/bench/html_parser_clean.py" --comments "$1" "$2"; }

have() {
  command -v "$1" >/dev/null && return
  echo "compare: $1 missing (Debian package $2): its rows are left out" >&2
  return 1
}

# Pages of tree $2 whose text equals that of the same page in tree $1 when
# white space (line breaks included) is left out of both.
same_pages() {
  perl -MFile::Find -e '
    my ($ref, $out) = @ARGV;
    my $same = 0;
    sub text { open(my $f, "<:raw", $_[0]) or return undef; local $/; my $t = <$f>; $t =~ s/\s+//g; $t }
    find({ no_chdir => 1, wanted => sub {
      return unless -f $_;
      (my $rel = $_) =~ s/^\Q$ref\E//;
      my ($a, $b) = (text($_), text("$out$rel"));
      $same++ if defined $a && defined $b && $a eq $b;
    } }, $ref);
    print $same;' "$1" "$2"
}

# How often a text occurs in a tree, ignoring case.
count() { { grep -rioh -- "$2" "$1" 2>/dev/null || true; } | wc -l; }

# Runs way $1 RUNS times on fresh output into $work/out; sets median (s) and
# speed (MB/s).
measure() {
  local times=() r start end
  for ((r = 0; r < runs; r++)); do
    rm -rf "$work/out"
    if declare -F "prepare_$1" >/dev/null; then "prepare_$1" "$tree" "$work/out"; fi
    sync
    start=$(date +%s.%N)
    "run_$1" "$tree" "$work/out" || echo "compare: $1 failed" >&2
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
  speed=$(awk -v m="$megabytes" -v t="$median" 'BEGIN { printf "%.0f", (t > 0 ? m / t : 0) }')
}

echo "Tree: $page_count pages, $megabytes MB$([[ $generated == 1 ]] && echo ' (generated)')"
echo "Left: how often each opening is still found in the results; same: pages whose text equals"
echo "quillmere-cli's apart from white space and line breaks."

tools=(quillmere quillmere_j1 perl sed)
names=("quillmere-cli -m all" "quillmere-cli -m all -j 1" "perl -0777 one-liner" "sed one-liner")
if have python3 python3; then
  tools+=(python)
  names+=("Python html.parser script")
fi
if have xsltproc xsltproc; then
  tools+=(xslt)
  names+=("xsltproc --html, strip.xsl")
fi
echo
echo "Scripts, inline frames and comments:"
echo
header="| way | seconds | MB/s | <script left | <iframe left | <!-- left |"
rule="|---|---:|---:|---:|---:|---:|"
if ((generated)); then
  header+=" paragraphs kept | xmp text kept |"
  rule+="---:|---:|"
fi
echo "$header same |"
echo "$rule---:|"
for index in "${!tools[@]}"; do
  tool=${tools[$index]}
  measure "$tool"
  [[ $tool == quillmere ]] && { rm -rf "$work/reference"; cp -r "$work/out" "$work/reference"; }
  row="| ${names[$index]} | $median | $speed | $(count "$work/out" '<script') | $(count "$work/out" '<iframe')"
  row+=" | $(count "$work/out" '<!--') |"
  if ((generated)); then
    kept=$({ grep -rhoE 'para-[0-9]+(-inline (before|after))?' "$work/out" || true; } | wc -l)
    total=$(grep -rhoE 'para-[0-9]+(-inline (before|after))?' "$tree" | wc -l)
    row+=" $((100 * kept / total))% | $(count "$work/out" 'shown()') of $page_count |"
  fi
  echo "$row $(same_pages "$work/reference" "$work/out") of $page_count |"
done

tools=(quillmere_comments perl_comments sed_comments)
names=("quillmere-cli -m comments" "perl -0777 one-liner" "sed one-liner")
if [[ -n $python ]] && command -v "$python" >/dev/null; then
  tools+=(python_comments)
  names+=("Python html.parser script")
fi
echo
echo "Comments only (scripts intact: pages where no script kept in the result was cut into):"
echo
echo "| way | seconds | MB/s | <!-- left | <script left | scripts intact | same |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for index in "${!tools[@]}"; do
  tool=${tools[$index]}
  measure "$tool"
  [[ $tool == quillmere_comments ]] && { rm -rf "$work/reference"; cp -r "$work/out" "$work/reference"; }
  intact=$(perl -MFile::Find -e '
    my ($src, $out) = @ARGV;
    my $intact = 0;
    sub scripts { open(my $f, "<:raw", $_[0]) or return (); local $/; my $t = <$f>;
      map { s/\s+//gr } $t =~ /<script\b.*?<\/script>/gis }
    find({ no_chdir => 1, wanted => sub {
      return unless -f $_;
      (my $rel = $_) =~ s/^\Q$src\E//;
      my %before = map { $_ => 1 } scripts($_);
      $intact++ unless grep { !$before{$_} } scripts("$out$rel");
    } }, $src);
    print $intact;' "$tree" "$work/out")
  echo "| ${names[$index]} | $median | $speed | $(count "$work/out" '<!--') |" \
    "$(count "$work/out" '<script') | $intact of $page_count |" \
    "$(same_pages "$work/reference" "$work/out") of $page_count |"
done
