#!/usr/bin/env bash
# The Wine prefix of one test run (WINEPREFIX from the environment):
#   make  sets it up afresh: Wine's first start, the slow part, once for the whole run;
#   stop  ends its Wine server and waits for it. Wine's desktop lives on the X display (or none)
#         that the server started with, so a test on a display of its own needs a server of its
#         own;
#   end   stops it and removes the prefix.
#
# Usage: wine_prefix.sh make|stop|end
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the prefix}"

stop() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wineserver -w 2>/dev/null || true
}

case "${1:-}" in
  make)
    stop
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    if ! /usr/lib/wine/wine64 wineboot --init >"$WINEPREFIX.log" 2>&1; then
      cat "$WINEPREFIX.log"
      echo "wine_prefix.sh: Wine does not start"
      exit 1
    fi
    ;;
  stop) stop ;;
  end)
    stop
    rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
    ;;
  *)
    echo "usage: wine_prefix.sh make|stop|end" >&2
    exit 2
    ;;
esac
