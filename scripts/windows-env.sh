# Sourced by build-windows.sh: where the Qt for Windows and the mingw-w64 run-time libraries are.
# The Qt lies beside the repository (../shared/windows/qt6-mingw) unless VANTOR_QT_MINGW names
# another folder.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qt_mingw=${VANTOR_QT_MINGW:-$repo_root/../shared/windows/qt6-mingw}
if [ ! -x "$qt_mingw/bin/qt-cmake" ]; then
  echo "no Qt for Windows at $qt_mingw (set VANTOR_QT_MINGW to its folder)" >&2
  return 1
fi
qt_mingw=$(cd "$qt_mingw" && pwd)
mingw_gcc_dlls=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
mingw_sys_dlls=/usr/x86_64-w64-mingw32/lib
