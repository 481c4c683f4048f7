#!/usr/bin/env bash
# Builds the Debian package from the build folder's install rules and checks what a school's
# technician gets: the program, its menu entry and icon, dependencies worked out from the binary,
# and no lintian errors.
# Usage: check_deb.sh BUILD_DIR
set -euo pipefail
build="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/*.deb)
status=0
fail() { echo "FAIL: $*"; status=1; }

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6sql6 libqt6sql6-sqlite libsodium23 \
           libc6 qt6-qpa-plugins "fonts-arphic-ukai | fonts-noto-cjk"; do
  grep -qF "$lib" <<<"$depends" || fail "Depends lacks $lib"
done
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/P2_Vantor ./usr/share/applications/tw.teldo.P2_Vantor.desktop \
            ./usr/share/icons/hicolor/32x32/apps/tw.teldo.P2_Vantor.png \
            ./usr/share/metainfo/tw.teldo.P2_Vantor.metainfo.xml \
            ./usr/share/doc/p2-vantor/copyright; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$out/lintian.txt" 2>&1 || true
  cat "$out/lintian.txt"
  if grep -q '^E:' "$out/lintian.txt"; then fail "lintian reports errors"; fi
else
  echo "NOTE: lintian not installed; skipped"
fi
[ $status -eq 0 ] && echo "PASS: $(basename "$deb")"
exit $status
