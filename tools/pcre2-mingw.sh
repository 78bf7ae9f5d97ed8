#!/usr/bin/env bash
# Builds PCRE2's 16-bit library (Unicode, JIT) statically for the Windows program, from Debian's
# `pcre2` source package of the same version as the libpcre2-dev the Linux program builds with.
# Once, into build/pcre2-mingw/; later runs find the stamp and return at once.
#
# The source comes through a sources list of our own, with apt's state and cache under
# build/pcre2-apt/, so the machine's package sources stay as they are. apt checks the Sources
# index's signature against Debian's archive keyring, and dpkg-source -x checks the tarballs
# against the checksums in the signed-index-listed .dsc before unpacking.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(dpkg-query -W -f='${source:Version}' libpcre2-dev)
prefix=$PWD/build/pcre2-mingw
stamp="$prefix/built-from-pcre2_$version"
[ -f "$stamp" ] && [ -f "$prefix/lib/libpcre2-16.a" ] && exit 0

echo "pcre2-mingw: building pcre2 $version for MinGW-w64 into $prefix"
apt_root=$PWD/build/pcre2-apt
mkdir -p "$apt_root/lists/partial" "$apt_root/cache/archives/partial" "$apt_root/parts" \
  "$apt_root/source"
# The point releases and security fixes may carry the installed version: all three suites.
cat >"$apt_root/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_opts=(-q -o Dir::Etc::SourceList="$apt_root/sources.list"
  -o Dir::Etc::SourceParts="$apt_root/parts" -o Dir::State::Lists="$apt_root/lists"
  -o Dir::Cache="$apt_root/cache" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
  -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update
upstream=${version#*:}
upstream=${upstream%-*}
# The installed version first; if the archive no longer serves its source (a security update's
# pool can lag behind its index), the newest Debian revision of the same upstream release.
mapfile -t candidates < <(
  echo "$version"
  apt-cache "${apt_opts[@]}" showsrc pcre2 | sed -n 's/^Version: //p' |
    grep -F -- "$upstream-" | grep -vxF -- "$version" | sort -u -r -V
)
fetched=
for candidate in "${candidates[@]}"; do
  rm -rf "$apt_root/source" && mkdir -p "$apt_root/source"
  if (cd "$apt_root/source" && apt-get "${apt_opts[@]}" source --download-only "pcre2=$candidate"); then
    fetched=$candidate
    break
  fi
  echo "pcre2-mingw: the source of pcre2 $candidate is not available, trying an older revision" >&2
done
[ -n "$fetched" ] || { echo "pcre2-mingw: no source of pcre2 $upstream could be fetched" >&2; exit 1; }
[ "$fetched" = "$version" ] ||
  echo "pcre2-mingw: building pcre2 $fetched (the same upstream release as libpcre2-dev $version)"
dsc=$(ls "$apt_root"/source/pcre2_*.dsc)
src="$apt_root/source/pcre2-$upstream"
dpkg-source --require-strong-checksums -x "$dsc" "$src" >/dev/null

work=$PWD/build/pcre2-mingw-build
rm -rf "$work" "$prefix"
# Only the 16-bit library the program uses: no 8-bit library, no tools, no tests, no shared DLL.
cmake -S "$src" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON \
  -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_BUILD_PCRE2_32=OFF \
  -DPCRE2_SUPPORT_UNICODE=ON -DPCRE2_SUPPORT_JIT=ON \
  -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_LIBBZ2=OFF \
  -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF \
  >"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
nice -n 10 cmake --build "$work" -j2 >>"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
cmake --install "$work" >>"$work.log" 2>&1
cp "$src/LICENCE" "$prefix/LICENCE"
echo "$fetched" >"$prefix/debian-source-version"
touch "$stamp"
echo "pcre2-mingw: done"
