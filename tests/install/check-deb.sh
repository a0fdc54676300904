#!/usr/bin/env bash
# Builds the Debian package of a build folder with CPack, unpacks it into a
# throw-away root and runs the programs from there: `quillmere --version`
# (offscreen) and `quillmere-cli --help`, and one page through quillmere-cli;
# the window's embedded Chinese tables must hold every text of their files.
# Also checks the package's dependencies: shared libraries resolved by
# dpkg-shlibdeps, no development packages, and (where apt has package lists)
# that apt could install it with them on a system that has nothing yet.
# lintian must report no error or warning that the package's overrides do not
# explain, and no missing hardening; the desktop entry and the AppStream
# metainfo must validate and agree with the package.
#
# Usage: tests/install/check-deb.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "check-deb: $*" >&2
  failed=1
}

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-deb: SKIPPED: $tool is missing (Debian packages cmake and dpkg-dev)" >&2
    exit 0
  fi
done

(cd "$build" && cpack -B "$work/out") >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack failed"
  exit 1
}
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || {
  fail "expected one .deb, found: ${debs[*]}"
  exit 1
}
deb=${debs[0]}
echo "check-deb: built $(basename "$deb")"

gui=0
grep -q '^QUILLMERE_GUI:BOOL=ON' "$build/CMakeCache.txt" && gui=1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# Dependencies: found by dpkg-shlibdeps, so at least the C library and, with
# the window, Qt Widgets; never a development package.
depends=$(dpkg-deb -f "$deb" Depends)
echo "check-deb: Depends: $depends"
[[ $(dpkg-deb -f "$deb" Version) == "$version-1" ]] || fail "package version is not $version-1"
[[ $depends == *libc6* ]] || fail "Depends lacks libc6 (shlibdeps off?)"
[[ $depends == *libstdc++6* ]] || fail "Depends lacks libstdc++6"
((gui == 0)) || [[ $depends == *libqt6widgets6* ]] || fail "Depends lacks libqt6widgets6"
[[ $depends != *-dev* ]] || fail "Depends names a development package"

# The layout of the package.
contents=$(dpkg-deb --contents "$deb" | sed -E 's/^([^ ]+ +){5}//')
expected=(./usr/bin/quillmere-cli ./usr/share/man/man1/quillmere-cli.1.gz
  ./usr/share/doc/quillmere/copyright ./usr/share/doc/quillmere/changelog.Debian.gz
  ./usr/share/lintian/overrides/quillmere
  ./usr/share/bash-completion/completions/quillmere-cli
  ./usr/share/zsh/vendor-completions/_quillmere-cli
  ./usr/share/fish/vendor_completions.d/quillmere-cli.fish)
if ((gui)); then
  expected+=(./usr/bin/quillmere ./usr/share/man/man1/quillmere.1.gz
    ./usr/share/applications/com.lumaretsoft.Quillmere.desktop
    ./usr/share/metainfo/com.lumaretsoft.Quillmere.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/quillmere.svg
    "./usr/share/quillmere/Languages/simplified chinese.lng"
    "./usr/share/quillmere/Languages/traditional chinese.lng")
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/quillmere.png")
  done
fi
for path in "${expected[@]}"; do
  grep -qxF -- "$path" <<<"$contents" || fail "package lacks $path"
done
grep -qE '^\./usr/(lib|include)/' <<<"$contents" && fail "package carries libraries or headers"
grep -qiE 'test|bench|fuzz' <<<"$contents" && fail "package carries tests or benchmarks"

# The metainfo names what the package holds: the programs it provides are the
# package's programs, its newest release is this version, and its screenshots
# are the pictures kept in docs/screenshots.
check_metainfo() {
  local metainfo=$1 provided installed newest image
  provided=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo" | sort)
  installed=$(cd "$root/usr/bin" && ls | sort)
  [[ $provided == "$installed" ]] ||
    fail "the metainfo provides '${provided//$'\n'/ }', the package holds '${installed//$'\n'/ }'"
  newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
  [[ $newest == "$version" ]] || fail "the metainfo's newest release is '$newest', not $version"
  while read -r image; do
    [[ -f $source_dir/docs/screenshots/$image ]] || fail "the metainfo shows $image, not in docs/screenshots"
  done < <(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
  if command -v appstreamcli >/dev/null; then
    # Offline: the screenshots' addresses are not fetched. The whole tree is
    # validated, so the launchable's desktop entry must be there too.
    appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 || {
      cat "$work/appstream.log" >&2
      fail "appstreamcli validate-tree found errors or warnings"
    }
  else
    echo "check-deb: SKIPPED the AppStream check: no appstreamcli (Debian package appstream)" >&2
  fi
}

# lintian as Debian's archive would run it; what it reports and the package
# means is explained in the package's own overrides. Missing hardening is
# only an information to lintian, and a failure here.
if command -v lintian >/dev/null; then
  # lintian leaves a scratch file of its own in TMPDIR: it goes with $work.
  if TMPDIR=$work lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1; then
    lintian_status=0
  else
    lintian_status=$?
  fi
  grep -E '^[EWI]: ' "$work/lintian.log" >&2 || true
  if ((lintian_status != 0)); then
    fail "lintian reports errors or warnings (status $lintian_status)"
  elif grep -q ' hardening-' "$work/lintian.log"; then
    fail "lintian finds hardening missing"
  else
    echo "check-deb: lintian reports no error, warning or missing hardening"
  fi
else
  echo "check-deb: SKIPPED lintian: not installed (Debian package lintian)" >&2
fi

# The newest entry of the Debian changelog is this package's version.
changelog_top=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/quillmere/changelog.Debian.gz |
  gzip -dc | sed -n 1p)
[[ $changelog_top == "quillmere ($version-1) "* ]] ||
  fail "the Debian changelog starts with '$changelog_top', not version $version-1"

# The throw-away root.
root=$work/root
dpkg -x "$deb" "$root"
for program in "$root"/usr/bin/*; do
  missing=$(ldd "$program" | grep 'not found' || true)
  [[ -z $missing ]] || fail "$(basename "$program"): $missing"
done

cli=$root/usr/bin/quillmere-cli
if help=$("$cli" --help); then
  [[ $help == *"Usage: quillmere-cli"* ]] || fail "quillmere-cli --help: unexpected text"
else
  fail "quillmere-cli --help failed"
fi
[[ $("$cli" --version) == "quillmere-cli $version" ]] || fail "quillmere-cli --version is not $version"
cleaned=$(printf '<p>a</p><script>x</script><!-- c -->\n' | "$cli" -q -) || fail "quillmere-cli - failed"
[[ $cleaned == "<p>a</p>"* && $cleaned != *script* && $cleaned != *"<!--"* ]] ||
  fail "quillmere-cli - gave '$cleaned'"

if ((gui)); then
  # The About box's form of the version, read back from the stripped file.
  IFS=. read -r major minor patch tweak <<<"$version"
  about="Quillmere v$major.$minor${patch:-0} Build ${tweak:-0}"
  if window=$(QT_QPA_PLATFORM=offscreen timeout 20 "$root/usr/bin/quillmere" --version); then
    [[ $window == "$about" ]] || fail "quillmere --version says '$window', not '$about'"
  else
    fail "quillmere --version failed or did not exit"
  fi
  "$source_dir/tests/install/check-embedded-tables.sh" "$root/usr/bin/quillmere" \
    "$source_dir"/resources/quillmere_zh_*.ts || fail "the window's Chinese tables are not whole"
  entry=$root/usr/share/applications/com.lumaretsoft.Quillmere.desktop
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry is not valid"
  fi
  # A cleaner must never be what opens a web page: the entry claims no type,
  # yet takes the pages a file manager or a drop hands to it.
  grep -q '^MimeType=' "$entry" && fail "the desktop entry declares a MIME type"
  grep -qx 'Exec=quillmere %F' "$entry" || fail "the desktop entry does not run 'quillmere %F'"
  check_metainfo "$root/usr/share/metainfo/com.lumaretsoft.Quillmere.metainfo.xml"
fi
for page in "$root"/usr/share/man/man1/*.1.gz; do
  gzip -t "$page" || fail "$page is not gzip"
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
  fi
done

# Whether apt could install it, dependencies and all, on a system with no
# packages yet: an empty package status stands for the clean system, the
# archive's package lists give what it could fetch.
if command -v apt-get >/dev/null && compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  : >"$work/empty-status"
  if ! simulated=$(apt-get install -s --no-install-recommends -o Dir::State::status="$work/empty-status" \
    "$deb" 2>&1); then
    echo "$simulated" >&2
    fail "apt-get cannot install the package on a clean system"
  elif ! grep -q '^Inst quillmere ' <<<"$simulated"; then
    echo "$simulated" >&2
    fail "apt-get would not install quillmere"
  else
    echo "check-deb: on a clean system apt-get would install it with" \
      "$(grep -c '^Inst ' <<<"$simulated") packages from the archive"
  fi
else
  echo "check-deb: SKIPPED the apt-get check: no package lists (run apt-get update)" >&2
fi

((failed == 0)) && echo "check-deb: the package installs and its programs run"
exit $failed
