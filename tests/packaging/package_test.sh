#!/usr/bin/env bash
# package_test.sh BUILD_DIR CPACK: makes the .deb of BUILD_DIR, unpacks it into a scratch root
# (dpkg -x: no root rights, nothing outside the scratch folder) and checks what a player gets:
# the program, its content, the desktop entry and icons, the library dependencies, --version,
# and a headless level 1 played from the unpacked program with another working directory,
# reading its content from the unpacked share/flockrun.
set -euo pipefail
build=$1
cpack=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/flockrun-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/out/flockrun_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no flockrun_*.deb in $scratch/out"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsdl2-mixer libsdl2-ttf libepoxy libbullet libsqlite3 libcurl fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = flockrun ] || fail "the package is not called flockrun"

root=$scratch/root
dpkg -x "$deb" "$root"
for f in usr/bin/flockrun usr/share/flockrun/build.json usr/share/flockrun/scenes usr/share/flockrun/sounds \
  usr/share/applications/flockrun.desktop usr/share/icons/hicolor/256x256/apps/flockrun.png \
  usr/share/icons/hicolor/16x16/apps/flockrun.png; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
grep -q '^Exec=flockrun' "$root/usr/share/applications/flockrun.desktop" || fail "the desktop entry does not start flockrun"
grep -q '^Icon=flockrun' "$root/usr/share/applications/flockrun.desktop" || fail "the desktop entry has no icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/usr/share/applications/flockrun.desktop"; fi

program=$root/usr/bin/flockrun
"$program" --version | grep -q '^flockrun [0-9]' || fail "--version does not print the version"

mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --level 1 --autopilot --data-dir "$scratch/data" 2>&1) ||
  { echo "$out"; fail "the unpacked program failed"; }
grep -q "^content: $root/usr/share/flockrun\$" <<<"$out" || { echo "$out"; fail "it did not read the unpacked content"; }
grep -q '^level=1 .*result=complete' <<<"$out" || { echo "$out"; fail "level 1 was not completed"; }
echo "package test: $(basename "$deb") unpacked and played level 1 from $root"
