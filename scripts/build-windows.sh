#!/usr/bin/env bash
# Cross-builds the program and its test programs for 64-bit Windows with mingw-w64 and the Qt for
# Windows beside the repository (scripts/windows-env.sh), into build-windows (or the folder
# given). Then gathers the program with every DLL and plug-in it loads into build-windows/dist/
# and packs that folder twice: as build-windows/P2_Vantor-windows-x64.zip, the folder a school
# unzips, and as build-windows/P2_Vantor-windows-x64.msi, the installer (wixl, msitools).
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

# Plug-ins Qt loads by name at run time: the Windows platform, the native style, the SQLite
# driver (with Qt6Sql.dll, which it imports) for the records on this computer, the PostgreSQL
# driver (with libpq.dll) for the room's server, and Windows' speech engine (SAPI, with
# Qt6TextToSpeech.dll, which the program imports).
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll
  sqldrivers/qsqlpsql.dll texttospeech/qtexttospeech_sapi.dll)
for plugin in "${plugins[@]}"; do
  mkdir -p "$dist/$(dirname "$plugin")"
  cp "$qt_mingw/plugins/$plugin" "$dist/$plugin"
done

# Every DLL these files import that is not part of Windows, and what those import in turn: Qt's
# and the mingw-w64 run-time libraries.
# Windows' file names ignore case, and imports are written in any case (LIBPQ.dll for libpq.dll).
find_dll() {
  local name=$1 folder found
  for folder in "$qt_mingw/bin" "$mingw_gcc_dlls" "$mingw_sys_dlls"; do
    found=$(find "$folder" -maxdepth 1 -iname "$name" -print -quit)
    if [ -n "$found" ]; then
      echo "$found"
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
    [ -n "$(find "$dist" -maxdepth 1 -iname "$name" -print -quit)" ] && continue
    if source_dll=$(find_dll "$name"); then
      cp "$source_dll" "$dist/"
      queue+=("$dist/$(basename "$source_dll")")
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

# The program must have been built with the speech module and the PostgreSQL driver must find
# its client library: both are part of what a school gets.
for needed in Qt6TextToSpeech.dll libpq.dll; do
  if [ ! -f "$dist/$needed" ]; then
    echo "build-windows.sh: $needed is not in $dist (the Qt for Windows lacks it?)" >&2
    exit 1
  fi
done

zip_file="$dir/P2_Vantor-windows-x64.zip"
rm -f "$zip_file"
(cd "$dist" && zip -q -r -X "../$(basename "$zip_file")" .)
echo "build-windows.sh: $zip_file ($(du -k "$zip_file" | cut -f1) KiB, $(find "$dist" -type f | wc -l) files)"

# ---- the installer, from the same files ------------------------------------------------------
# wixl-heat lists every file of dist/ but the program (packaging/windows/P2_Vantor.wxs names it,
# for its custom action); wixl builds the package; msi_chinese.py puts in its Chinese texts.
msi_file="$dir/P2_Vantor-windows-x64.msi"
version=$(sed -n 's/^project(P2_Vantor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
version=${version%.*}  # Windows Installer compares three fields
rm -f "$msi_file"
(cd "$dist" && find . -type f ! -path ./P2_Vantor.exe | sed 's|^\./||' | sort) |
  sed "s|^|$dist/|" |
  wixl-heat --var var.SourceDir -p "$dist/" --directory-ref INSTALLDIR \
    --component-group ProgramFiles --win64 >"$dir/msi-files.wxs"
python3 packaging/windows/msi_chinese.py --ascii-names "$dir/msi-files.wxs"
wixl -a x64 -D Version="$version" -D SourceDir="$dist" -D Win64=yes \
  -D IconFile=resources/icon.ico -o "$msi_file" \
  packaging/windows/P2_Vantor.wxs "$dir/msi-files.wxs"
python3 packaging/windows/msi_chinese.py "$msi_file" "$dir/msi-files.wxs"
echo "build-windows.sh: $msi_file ($(du -k "$msi_file" | cut -f1) KiB)"
