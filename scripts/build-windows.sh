#!/usr/bin/env bash
# Cross-builds the program and its test programs for 64-bit Windows with mingw-w64 and the Qt for
# Windows beside the repository (scripts/windows-env.sh), into build-windows (or the folder
# given). Then gathers the program with every DLL and plug-in it loads into build-windows/dist/
# and packs that folder as build-windows/P2_Vantor-windows-x64.zip, the folder a school unzips.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-env.sh
dir="${1:-build-windows}"

# The compiler, Wine (for the tests) and zip, where missing (scripts/packages.txt).
bash scripts/setup.sh

# Benchmarks need Google Benchmark, which has no mingw build here. The tools/ programs are not
# part of "all"; the end-to-end tests of tests/e2e register themselves on Linux only. The test
# programs run under Wine (tests/wine/run_under_wine.sh; scripts/test-windows.sh runs them).
"$qt_mingw/bin/qt-cmake" -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVANTOR_WERROR=ON -DVANTOR_BENCHMARKS=OFF \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=bash;$(pwd)/tests/wine/run_under_wine.sh" >/dev/null
cmake --build "$dir"

# ---- the folder a school unzips ------------------------------------------------------------
dist="$dir/dist"
rm -rf "$dist"
mkdir -p "$dist"
cp "$dir/P2_Vantor.exe" "$dist/"

# Plug-ins Qt loads by name at run time: the Windows platform, the native style, and the SQLite
# driver (with Qt6Sql.dll, which it imports) for when the program keeps its records in SQLite.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll; do
  mkdir -p "$dist/$(dirname "$plugin")"
  cp "$qt_mingw/plugins/$plugin" "$dist/$plugin"
done

# Every DLL these files import that is not part of Windows, and what those import in turn: Qt's
# and the mingw-w64 run-time libraries.
find_dll() {
  local name=$1 folder
  for folder in "$qt_mingw/bin" "$mingw_gcc_dlls" "$mingw_sys_dlls"; do
    if [ -f "$folder/$name" ]; then
      echo "$folder/$name"
      return 0
    fi
  done
  return 1
}
queue=("$dist/P2_Vantor.exe" "$dist"/*/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    [ -f "$dist/$name" ] && continue
    if source_dll=$(find_dll "$name"); then
      cp "$source_dll" "$dist/$name"
      queue+=("$dist/$name")
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
# No qt.conf: Qt looks for its plug-ins in the program's own folder too. Debug symbols are left
# behind (the mingw run time alone carries 20 MB of them).
x86_64-w64-mingw32-strip --strip-unneeded "$dist"/*.exe "$dist"/*.dll "$dist"/*/*.dll
# Qt's own texts (the answer boxes' context menu) in Traditional Chinese, as on Linux: Debian's
# translation of this Qt version. Qt finds translations/ beside its DLLs.
mkdir -p "$dist/translations"
cp /usr/share/qt6/translations/qtbase_zh_TW.qm "$dist/translations/"

cp packaging/windows/讀我.txt "$dist/"
mkdir -p "$dist/licences"
cp packaging/windows/licences/* resources/fonts/ARPHICPL.TXT resources/fonts/DejaVuSans-LICENSE.txt \
   "$dist/licences/"

zip_file="$dir/P2_Vantor-windows-x64.zip"
rm -f "$zip_file"
(cd "$dist" && zip -q -r -X "../$(basename "$zip_file")" .)
echo "build-windows.sh: $zip_file ($(du -k "$zip_file" | cut -f1) KiB, $(find "$dist" -type f | wc -l) files)"
