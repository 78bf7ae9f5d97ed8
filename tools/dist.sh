#!/usr/bin/env bash
# The release files, built from the committed tree (HEAD) so that the same commit gives the same
# bytes in any folder:
#   Pomvane-<version>-windows-x64.zip  Pomvane.exe, README.txt, LICENSE, CHANGES.txt
#   Pomvane-<version>-windows-x64.msi  the same, as a per-user installer (wixl)
#   pomvane_<version>_amd64.deb        the Linux program, built with Debian's own tools
#   SHA256SUMS                         over the three
# Usage: tools/dist.sh [OUT [WORK]]; `make dist` writes dist/ and builds in build/dist/.
# Every time in the files is the commit's (SOURCE_DATE_EPOCH); uncommitted changes are not in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/dist}")"
work="$(realpath -m "${2:-$root/build/dist}")"

if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "dist: the tree has uncommitted changes; the release is built from HEAD without them" >&2
fi
commit="$(git -C "$root" rev-parse HEAD)"
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct HEAD)"
export SOURCE_DATE_EPOCH
# Fixed names and texts whatever the caller's settings.
export LC_ALL=C.UTF-8 TZ=UTC
umask 022

echo "dist: commit $commit, times from $(date -u -d "@$SOURCE_DATE_EPOCH" +%FT%TZ), in $work"
rm -rf "$work"
mkdir -p "$work/src" "$out"
git -C "$root" archive --format=tar HEAD | tar -x -C "$work/src"
src="$work/src"

# The texts the release is made from must agree before anything is built.
python3 "$src/tools/release-check.py" "$src" ||
  { echo "dist: mend CHANGES.md, the version in CMakeLists.txt or README.md as said above" >&2; exit 1; }
# Between releases CHANGES.md opens with "## Not yet released": what is built then is a snapshot,
# and its version says how many commits past the release it is and at which commit
# (1.1.0+3.g1a2b3c4), so that it never passes for the release itself and sorts after it.
suffix=""
if [ "$(grep -m1 '^## ' "$src/CHANGES.md")" = "## Not yet released" ]; then
  opened="$(git -C "$root" log -1 --format=%H -S'## Not yet released' HEAD -- CHANGES.md)"
  since="$(git -C "$root" rev-list --count "$opened^..HEAD")"
  suffix="+$since.g$(git -C "$root" rev-parse --short=7 HEAD)"
fi

# Builds: only the two programs, each in a folder of its own, with no folder names and no link
# time in them. The Linux program gets Debian's hardening flags, as a Debian package should.
cd "$src"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
linux_cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
linux_ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$src" -B "$work/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOMVANE_REPRODUCIBLE=ON \
  -DPOMVANE_VERSION_SUFFIX="$suffix" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$linux_cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$linux_ldflags" >"$work/linux-configure.log"
cmake --build "$work/linux" --target pomvane
# The Windows program's PCRE2 is the one the bootstrap built from Debian's source in this tree.
cmake -S "$src" -B "$work/mingw" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOMVANE_REPRODUCIBLE=ON \
  -DPOMVANE_VERSION_SUFFIX="$suffix" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" \
  -DPOMVANE_PCRE2_MINGW="$root/build/pcre2-mingw" >"$work/mingw-configure.log"
cmake --build "$work/mingw" --target Pomvane

version="$(sed -n 's/^#define POMVANE_VERSION_TEXT "\(.*\)"$/\1/p' \
  "$work/linux/generated/base/program_version.h")"
[ -n "$version" ] || { echo "dist: no version in the configured build" >&2; exit 1; }
# The numbers alone, as Windows Installer compares versions.
release="${version%%+*}"
snapshot_day="$(date -u -d "@$SOURCE_DATE_EPOCH" +%F)"
zip_name="Pomvane-$version-windows-x64.zip"
deb_name="pomvane_${version}_amd64.deb"
rm -f "$out/$zip_name" "$out/$deb_name" "$out/SHA256SUMS"

# Texts for Windows: CRLF, and a byte order mark where there is Japanese, so every Notepad
# since Vista shows them right, whatever the system's code page.
windows_text() {  # windows_text BOM(yes|no) < LF text > CRLF text
  [ "$1" = yes ] && printf '\xef\xbb\xbf'
  sed 's/$/\r/'
}

# The zip: four files at its top, in a fixed order, each with the commit's time.
zip_dir="$work/zip"
mkdir -p "$zip_dir"
# Linked stripped (-s) and without a link time; a strip run here would write one back, the
# commit's, into the header.
cp "$work/mingw/Pomvane.exe" "$zip_dir/Pomvane.exe"
sed "s/@VERSION@/$version/g" "$src/packaging/windows/README.txt" | windows_text yes \
  >"$zip_dir/README.txt"
windows_text yes <"$src/CHANGES.md" >"$zip_dir/CHANGES.txt"
windows_text no <"$src/LICENSE" >"$zip_dir/LICENSE"
chmod 644 "$zip_dir"/*
touch -d "@$SOURCE_DATE_EPOCH" "$zip_dir"/*
(cd "$zip_dir" && printf '%s\n' CHANGES.txt LICENSE Pomvane.exe README.txt |
  zip -X -D -9 -q "$out/$zip_name" -@)
strip-nondeterminism -t zip -T "$SOURCE_DATE_EPOCH" "$out/$zip_name"

# The per-user installer, from the zip's files. The product code changes with the version (so a
# newer one replaces an older as a major upgrade), the package code with the commit; wixl's own
# random package code and clock times are pinned afterwards.
msi_name="Pomvane-$version-windows-x64.msi"
rm -f "$out/$msi_name"
read -r product_code package_code < <(python3 -c '
import sys, uuid
space = uuid.UUID("EDF3B584-DD90-48A7-9C4B-AA4586473725")  # the upgrade code
print(str(uuid.uuid5(space, "product " + sys.argv[1])).upper(),
      str(uuid.uuid5(space, "package " + sys.argv[2])).upper())' "$version" "$commit")
(cd "$zip_dir" && wixl -a x64 -D Version="$release" -D ProductCode="$product_code" \
  -D PackageCode="$package_code" -o "$out/$msi_name" "$src/packaging/windows/pomvane.wxs")
python3 "$src/tools/msi-pin.py" "$out/$msi_name" --package-code "{$package_code}" \
  --time "$SOURCE_DATE_EPOCH"

# The package: cmake's install rules into the package's root, then what Debian asks of every
# package (its copyright, its changelog, compressed manual pages, md5sums), with Depends worked
# out by dpkg-shlibdeps and the control file written by dpkg-gencontrol.
deb="$work/deb"
pkg="$deb/debian/pomvane"
mkdir -p "$deb/debian"
DESTDIR="$pkg" cmake --install "$work/linux" --strip >/dev/null
# As Debian's own packages are stripped: the compiler's version notes are no use at run time.
strip --remove-section=.comment --remove-section=.note "$pkg/usr/bin/pomvane"
maintainer="$(sed -n 's/^Maintainer: //p' "$src/packaging/debian/control")"
python3 "$src/tools/changelog.py" "$src/CHANGES.md" --package pomvane \
  --maintainer "$maintainer" --snapshot "$version" --date "$snapshot_day" >"$deb/debian/changelog"
doc="$pkg/usr/share/doc/pomvane"
mkdir -p "$doc"
gzip -9n <"$deb/debian/changelog" >"$doc/changelog.gz"
{
  cat "$src/packaging/debian/copyright"
  echo
  echo "License: MIT"
  # The licence text after its title and copyright line, as a DEP-5 paragraph.
  sed -n '/^Permission is hereby granted/,/^SOFTWARE\.$/p' "$src/LICENSE" | sed 's/^$/./; s/^/ /'
} >"$doc/copyright"
find "$pkg/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
find "$pkg" -type d -exec chmod 755 {} +
find "$pkg" -type f -exec chmod 644 {} +
chmod 755 "$pkg/usr/bin/pomvane"
cp "$src/packaging/debian/control" "$deb/debian/control"
mkdir -p "$pkg/DEBIAN"
(
  cd "$deb"
  echo "misc:Depends=" >debian/substvars
  dpkg-shlibdeps -Tdebian/substvars debian/pomvane/usr/bin/pomvane
  (cd debian/pomvane && find usr -type f -print0 | sort -z | xargs -0 md5sum) \
    >debian/pomvane/DEBIAN/md5sums
  chmod 644 debian/pomvane/DEBIAN/md5sums
  dpkg-gencontrol -ppomvane -Pdebian/pomvane -Tdebian/substvars -v"$version"
)
dpkg-deb --root-owner-group -Zxz --build "$pkg" "$out/$deb_name" >/dev/null

(cd "$out" && sha256sum "$zip_name" "$msi_name" "$deb_name" >SHA256SUMS)
echo "dist: in $out"
cat "$out/SHA256SUMS"
