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
gui=0
grep -q '^QUILLMERE_GUI:BOOL=ON' "$build/CMakeCache.txt" && gui=1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

cli_deb=$work/out/quillmere-cli_${version}-1_$(dpkg --print-architecture).deb
gui_deb=$work/out/quillmere_${version}-1_$(dpkg --print-architecture).deb
debs=("$work"/out/*.deb)
expected_debs=1
((gui == 0)) || expected_debs=2
[[ ${#debs[@]} -eq $expected_debs && -f $cli_deb ]] && { ((gui == 0)) || [[ -f $gui_deb ]]; } || {
  fail "expected $(basename "$cli_deb")$( ((gui == 0)) || echo " and $(basename "$gui_deb")"), found: ${debs[*]}"
  exit 1
}
packaged=("$cli_deb")
((gui == 0)) || packaged+=("$gui_deb")
echo "check-deb: built $(cd "$work/out" && echo *.deb)"

# Dependencies: found by dpkg-shlibdeps, so at least the C library and, with
# the window, Qt Widgets and the command line's package; never a development
# package, and no Qt for the command line.
for deb in "${packaged[@]}"; do
  name=$(dpkg-deb -f "$deb" Package)
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "check-deb: $name Depends: $depends"
  [[ $(dpkg-deb -f "$deb" Version) == "$version-1" ]] || fail "$name: package version is not $version-1"
  [[ $depends == *libc6* ]] || fail "$name: Depends lacks libc6 (shlibdeps off?)"
  [[ $depends == *libstdc++6* ]] || fail "$name: Depends lacks libstdc++6"
  [[ $depends != *-dev* ]] || fail "$name: Depends names a development package"
done
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
[[ $cli_depends != *qt* && $cli_depends != *icu* ]] || fail "quillmere-cli depends on Qt or ICU"
if ((gui)); then
  gui_depends=$(dpkg-deb -f "$gui_deb" Depends)
  [[ $gui_depends == *libqt6widgets6* ]] || fail "quillmere: Depends lacks libqt6widgets6"
  [[ $gui_depends == *"quillmere-cli (= $version-1)"* ]] ||
    fail "quillmere: Depends lacks quillmere-cli (= $version-1)"
fi

# The layout of the packages.
contents_of() { dpkg-deb --contents "$1" | sed -E 's/^([^ ]+ +){5}//'; }
expect_in() {
  local deb=$1 contents path
  shift
  contents=$(contents_of "$deb")
  for path in "$@"; do
    grep -qxF -- "$path" <<<"$contents" || fail "$(basename "$deb") lacks $path"
  done
  grep -qE '^\./usr/(lib|include)/' <<<"$contents" && fail "$(basename "$deb") carries libraries or headers"
  grep -qiE 'test|bench|fuzz' <<<"$contents" && fail "$(basename "$deb") carries tests or benchmarks"
  return 0
}
expect_in "$cli_deb" ./usr/bin/quillmere-cli ./usr/share/man/man1/quillmere-cli.1.gz \
  ./usr/share/doc/quillmere-cli/copyright ./usr/share/doc/quillmere-cli/changelog.Debian.gz \
  ./usr/share/lintian/overrides/quillmere-cli \
  ./usr/share/bash-completion/completions/quillmere-cli \
  ./usr/share/zsh/vendor-completions/_quillmere-cli \
  ./usr/share/fish/vendor_completions.d/quillmere-cli.fish
[[ $(contents_of "$cli_deb" | grep -c '^\./usr/bin/.') == 1 ]] || fail "quillmere-cli holds other programs"
if ((gui)); then
  expected=(./usr/bin/quillmere ./usr/share/man/man1/quillmere.1.gz
    ./usr/share/doc/quillmere/copyright ./usr/share/doc/quillmere/changelog.Debian.gz
    ./usr/share/lintian/overrides/quillmere
    ./usr/share/applications/com.lumaretsoft.Quillmere.desktop
    ./usr/share/metainfo/com.lumaretsoft.Quillmere.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/quillmere.svg
    "./usr/share/quillmere/Languages/simplified chinese.lng"
    "./usr/share/quillmere/Languages/traditional chinese.lng")
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/quillmere.png")
  done
  expect_in "$gui_deb" "${expected[@]}"
  contents_of "$gui_deb" | grep -q 'quillmere-cli' && fail "quillmere holds files of quillmere-cli"
fi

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
  for deb in "${packaged[@]}"; do
    name=$(dpkg-deb -f "$deb" Package)
    # lintian leaves a scratch file of its own in TMPDIR: it goes with $work.
    if TMPDIR=$work lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1; then
      lintian_status=0
    else
      lintian_status=$?
    fi
    grep -E '^[EWI]: ' "$work/lintian.log" >&2 || true
    if ((lintian_status != 0)); then
      fail "lintian reports errors or warnings for $name (status $lintian_status)"
    elif grep -q ' hardening-' "$work/lintian.log"; then
      fail "lintian finds hardening missing in $name"
    else
      echo "check-deb: lintian reports no error, warning or missing hardening for $name"
    fi
  done
else
  echo "check-deb: SKIPPED lintian: not installed (Debian package lintian)" >&2
fi

# The newest entry of each Debian changelog is this package's version.
for deb in "${packaged[@]}"; do
  name=$(dpkg-deb -f "$deb" Package)
  changelog_top=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/doc/$name/changelog.Debian.gz" |
    gzip -dc | sed -n 1p)
  [[ $changelog_top == "quillmere ($version-1) "* ]] ||
    fail "the Debian changelog of $name starts with '$changelog_top', not version $version-1"
done

# The throw-away root.
root=$work/root
for deb in "${packaged[@]}"; do dpkg -x "$deb" "$root"; done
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

# Whether apt could install each, dependencies and all, on a system with no
# packages yet: an empty package status stands for the clean system, the
# archive's package lists give what it could fetch. The command line alone
# brings no Qt.
if command -v apt-get >/dev/null && compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  : >"$work/empty-status"
  simulate() {
    apt-get install -s --no-install-recommends -o Dir::State::status="$work/empty-status" "$@" 2>&1
  }
  if ! simulated=$(simulate "$cli_deb"); then
    echo "$simulated" >&2
    fail "apt-get cannot install quillmere-cli on a clean system"
  elif ! grep -q '^Inst quillmere-cli ' <<<"$simulated"; then
    echo "$simulated" >&2
    fail "apt-get would not install quillmere-cli"
  elif grep -q '^Inst libqt' <<<"$simulated"; then
    fail "installing quillmere-cli alone brings Qt"
  else
    echo "check-deb: on a clean system apt-get would install quillmere-cli with" \
      "$(grep -c '^Inst ' <<<"$simulated") packages from the archive"
  fi
  if ((gui)); then
    if ! simulated=$(simulate "$cli_deb" "$gui_deb"); then
      echo "$simulated" >&2
      fail "apt-get cannot install quillmere on a clean system"
    elif ! grep -q '^Inst quillmere ' <<<"$simulated"; then
      echo "$simulated" >&2
      fail "apt-get would not install quillmere"
    else
      echo "check-deb: on a clean system apt-get would install quillmere with" \
        "$(grep -c '^Inst ' <<<"$simulated") packages from the archive"
    fi
  fi
else
  echo "check-deb: SKIPPED the apt-get check: no package lists (run apt-get update)" >&2
fi

((failed == 0)) && echo "check-deb: the package installs and its programs run"
exit $failed
