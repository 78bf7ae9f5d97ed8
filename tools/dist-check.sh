#!/usr/bin/env bash
# The release gate, on this machine and as root (it installs the package):
#  1. builds the release twice from HEAD, in two folders of different names and lengths, and
#     requires byte-identical files; dist/, when there, must hold the same bytes;
#  2. the zip holds exactly its four files, and its Pomvane.exe imports only system DLLs, has no
#     link time and carries the version in its resource and manifest;
#  3. lintian finds no error in the package (its warnings are printed);
#  4. dpkg -i installs it; the installed pomvane answers --version, starts on a private Xvfb
#     with icewm's notification area, docks its icon and draws it; dpkg -r leaves nothing new
#     under /usr;
#  5. the installer installs and removes the program for one user under Wine (msiexec /i, /x);
#  6. make install into a private HOME and XDG_DATA_HOME, and make uninstall removes exactly
#     what it put there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
source tools/wine-env.sh  # the Wine prefix for the installer, and xvfb_start (tools/xvfb.sh)

step() { echo; echo "== dist-check: $*"; }
fail() { echo "dist-check: FAILED: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then fail "run as root: the package is installed and removed"; fi
if dpkg-query -W -f='${Status}' pomvane 2>/dev/null | grep -q 'installed'; then
  fail "a pomvane package is installed already; remove it first (dpkg -r pomvane)"
fi

a="$(mktemp -d /tmp/pomvane-release-a.XXXXXX)"
b="$(mktemp -d /var/tmp/pomvane-release-check-second-build.XXXXXX)"
home="$(mktemp -d /tmp/pomvane-release-home.XXXXXX)"
# What is worth a look afterwards: the docked icon, lintian's words, both builds' sums.
keep="$root/build/dist-check"
rm -rf "$keep" && mkdir -p "$keep"
pids=()
installed=
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  xvfb_stop
  if [ -n "$installed" ]; then dpkg -r pomvane >/dev/null 2>&1 || true; fi
  rm -rf "$a" "$b" "$home"
}
trap cleanup EXIT

step "two builds from $(git rev-parse --short HEAD), in $a and $b"
nice -n 10 tools/dist.sh "$a/out" "$a/work" >"$a/build.log" 2>&1 ||
  { tail -40 "$a/build.log"; fail "the first build"; }
nice -n 10 tools/dist.sh "$b/out" "$b/work" >"$b/build.log" 2>&1 ||
  { tail -40 "$b/build.log"; fail "the second build"; }
echo "first build:";  cat "$a/out/SHA256SUMS"
echo "second build:"; cat "$b/out/SHA256SUMS"
if ! cmp -s "$a/out/SHA256SUMS" "$b/out/SHA256SUMS"; then
  # Name the differing members, to start looking.
  for f in "$a"/out/*.deb "$a"/out/*.zip "$a"/out/*.msi; do
    name="$(basename "$f")"
    cmp -s "$f" "$b/out/$name" || echo "differs: $name"
  done
  fail "the two builds differ"
fi
cp "$a/out/SHA256SUMS" "$keep/SHA256SUMS.first"; cp "$b/out/SHA256SUMS" "$keep/SHA256SUMS.second"
echo "the two builds agree"
if [ -f dist/SHA256SUMS ]; then
  cmp -s dist/SHA256SUMS "$a/out/SHA256SUMS" ||
    fail "dist/ holds other bytes than HEAD builds (made from another commit or tree?): run make dist"
  (cd dist && sha256sum -c --quiet SHA256SUMS) || fail "dist/ does not match its SHA256SUMS"
  echo "dist/ holds the same bytes"
fi

zip="$(ls "$a"/out/Pomvane-*-windows-x64.zip)"
[ -f "$a/out/$(basename "$zip" .zip).msi" ] || fail "no installer beside the zip"
deb="$(ls "$a"/out/pomvane_*_amd64.deb)"
version="$(dpkg-deb -f "$deb" Version)"
[ "$(basename "$zip")" = "Pomvane-$version-windows-x64.zip" ] || fail "the zip's name and the package's version differ"

# A snapshot between releases (1.1.0+3.g1a2b3c4) carries the release's numbers wherever only
# numbers fit, and the README names the release.
release="${version%%+*}"
git show HEAD:README.md | grep -q "sudo apt install ./pomvane_${release}_amd64.deb" ||
  fail "README.md's download section does not name version $release"

step "the zip"
unzip -v "$zip"
[ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" = "CHANGES.txt LICENSE Pomvane.exe README.txt " ] ||
  fail "the zip should hold exactly Pomvane.exe, README.txt, LICENSE and CHANGES.txt"
unzip -p "$zip" Pomvane.exe >"$a/Pomvane.exe"
python3 tools/pe-check.py --version "$release" --no-timestamp "$a/Pomvane.exe" ||
  fail "Pomvane.exe"
unzip -p "$zip" README.txt | grep -q "Pomvane $version" || fail "README.txt does not name the version"

step "the package"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
if dpkg-deb -c "$deb" | grep -E 'autostart|/etc/'; then fail "the package installs an autostart entry"; fi
for size in 20x20; do
  if dpkg-deb -c "$deb" | grep -q "/$size/"; then fail "icons at $size, which no theme looks up"; fi
done

step "lintian"
# Its complaint about running as root goes to standard error, away from the findings.
lintian_out="$(lintian --fail-on error --display-info "$deb" 2>"$keep/lintian.stderr")" ||
  { echo "$lintian_out"; cat "$keep/lintian.stderr"; fail "lintian"; }
echo "${lintian_out:-(nothing to say)}" | tee "$keep/lintian.txt"

step "dpkg -i"
usr_before="$a/usr-before"
find /usr -xdev | LC_ALL=C sort >"$usr_before"
installed=yes
dpkg -i "$deb"
[ "$(/usr/bin/pomvane --version)" = "Pomvane $version" ] || fail "the installed pomvane --version"

step "the installed program docks its icon on a private desktop"
xvfb_start 1280x800 || fail "no X server"
HOME="$home" icewm >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 150); do xwininfo -root -tree 2>/dev/null | grep -q SystemTray && break; sleep 0.1; done
xwininfo -root -tree | grep -q SystemTray || fail "icewm's notification area did not appear"
mkdir -m 700 "$home/run"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" \
  /usr/bin/pomvane </dev/null >"$home/pomvane.log" 2>&1 &
program=$!
pids+=($program)
# The docked icon: the program's small viewable window, at its place on the screen.
icon=
for _ in $(seq 150); do
  while read -r id w h x y; do
    if [ "$w" -le 64 ] && [ "$h" -le 64 ] && xwininfo -id "$id" | grep -q IsViewable; then
      icon="$w $h $x $y"
    fi
  done < <(xwininfo -root -tree |
    sed -n 's/^ *\(0x[0-9a-f]*\) ".*": ("pomvane" "Pomvane") *\([0-9]*\)x\([0-9]*\)[^ ]* *+\(-\{0,1\}[0-9]*\)+\(-\{0,1\}[0-9]*\).*/\1 \2 \3 \4 \5/p')
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || { cat "$home/pomvane.log"; fail "no icon docked in the notification area"; }
# A second start answers --version beside the running one.
[ "$(/usr/bin/pomvane --version)" = "Pomvane $version" ] || fail "--version beside a running pomvane"
read -r w h x y <<<"$icon"
sleep 1  # the first paint after docking
shot="$keep/docked-icon.png"
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
# The drawing's own colours, the tile's blue and the arrow's orange, as the end-to-end tests
# look for them: a blank or a stock icon has neither.
convert "$shot" -depth 8 rgb:- | python3 -c '
import sys
sys.path.insert(0, "tests/e2e")
from harness import icon_drawing_missing
data = sys.stdin.buffer.read()
missing = icon_drawing_missing({tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)})
print("docked icon '"$w"'x'"$h"':", missing or "the drawing")
sys.exit(1 if missing else 0)
' || fail "the docked icon does not show the drawing (see $shot)"
kill -TERM "$program"
wait "$program" || fail "pomvane did not end cleanly on TERM"

step "dpkg -r"
dpkg -r pomvane
installed=
find /usr -xdev | LC_ALL=C sort >"$a/usr-after"
left="$(LC_ALL=C comm -13 "$usr_before" "$a/usr-after")"
[ -z "$left" ] || { echo "$left"; fail "left under /usr after dpkg -r"; }
gone="$(LC_ALL=C comm -23 "$usr_before" "$a/usr-after")"
[ -z "$gone" ] || { echo "$gone"; fail "gone from /usr after dpkg -r, though there before"; }
echo "nothing left under /usr"

step "the installer under Wine: msiexec /i, then /x"
msi="$(ls "$a"/out/Pomvane-*-windows-x64.msi)"
wine_prefix_ready
folder() { winepath -u "$(wine cmd /c echo "%$1%" </dev/null 2>/dev/null | tr -d '\r')"; }
installed_to="$(folder LOCALAPPDATA)/Programs/Pomvane"
menu_entry="$(folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Pomvane.lnk"
wine msiexec /i "$(winepath -w "$msi")" /qn </dev/null >/dev/null 2>&1 || fail "msiexec /i"
cmp -s "$installed_to/Pomvane.exe" "$a/Pomvane.exe" || fail "no Pomvane.exe in $installed_to"
[ -f "$menu_entry" ] || fail "no Start menu entry at $menu_entry"
ls "$installed_to"
wine msiexec /x "$(winepath -w "$msi")" /qn </dev/null >/dev/null 2>&1 || fail "msiexec /x"
[ ! -e "$installed_to" ] || fail "left after msiexec /x: $(ls "$installed_to")"
[ ! -e "$menu_entry" ] || fail "the Start menu entry is left after msiexec /x"
echo "installed into $installed_to with a Start menu entry; removed again"

step "make install and make uninstall, into a private home"
inst="$home/install"
mkdir -p "$inst/data/icons/hicolor/16x16/apps"
touch "$inst/data/icons/hicolor/16x16/apps/someone-else.png"
files() { (cd "$inst" && find . -type f | LC_ALL=C sort | sed 's|^\./||'); }
HOME="$inst" XDG_DATA_HOME="$inst/data" make --no-print-directory install >"$home/install.log" 2>&1 ||
  { tail -20 "$home/install.log"; fail "make install"; }
files
want="$(printf '%s\n' .local/bin/pomvane data/applications/pomvane.desktop \
  data/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,256x256}/apps/pomvane.png \
  data/icons/hicolor/16x16/apps/someone-else.png data/man/man1/pomvane.1 | LC_ALL=C sort)"
[ "$(files)" = "$want" ] || fail "make install should have put exactly these files: $want"
HOME="$inst" XDG_DATA_HOME="$inst/data" make --no-print-directory uninstall >/dev/null
[ "$(files)" = "data/icons/hicolor/16x16/apps/someone-else.png" ] ||
  fail "make uninstall left or removed other files: $(files)"
echo "make uninstall removed them, and only them"

step "passed: $(cd "$a/out" && ls Pomvane-*.zip Pomvane-*.msi pomvane_*.deb | tr '\n' ' ')"
