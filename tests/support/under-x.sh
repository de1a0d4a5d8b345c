#!/usr/bin/env bash
# Runs a test program on a display of its own: a new X server (Xvfb) of the given size, with the
# openbox window manager or with none, the program on Qt's X11 platform.
#   under-x.sh openbox|none WIDTHxHEIGHT PROGRAM [ARGUMENTS...]
# A missing tool skips the test (exit 77); with TESSARYN_REQUIRE_TOOLS=1 it fails it instead.
set -euo pipefail
wm="$1"
size="$2"
shift 2

needed=(Xvfb xprop)
[ "$wm" = openbox ] && needed+=(openbox)
for tool in "${needed[@]}"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "under-x: $tool is not installed (scripts/setup.sh installs it)" >&2
        [ "${TESSARYN_REQUIRE_TOOLS:-0}" = 1 ] && exit 1
        exit 77
    fi
done

work="$(mktemp -d)"
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and writes its number once it takes connections.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
exec 3>&-
if [ ! -s "$work/display" ]; then
    echo "under-x: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    # Ready once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        echo "under-x: openbox did not start" >&2
        cat "$work/openbox.log" >&2
        exit 1
    fi
fi

export QT_QPA_PLATFORM=xcb
export TESSARYN_WINDOW_MANAGER="$wm"
"$@"
