#!/usr/bin/env bash
# Self-test of the test desktop: a real Xorg with several monitors, the
# coordinate shift between Windows and X, the pointer clamp at a monitor
# gap that Corvale exists to get around, and a monitor hot-plug.
set -euo pipefail

desktop="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/desktop"
start=$EPOCHREALTIME

ok() { echo "ok   $*"; }
fail() { echo "FAIL $*" >&2; exit 1; }

# Private state folder, and the first display from :57 nobody is using;
# another run may take the same one first, so try a few.
CORVALE_DESKTOP_STATE=$(mktemp -d /tmp/corvale-desktop-selftest.XXXXXX)
export CORVALE_DESKTOP_STATE
trap '[[ -z ${DISPLAY-} ]] || "$desktop" stop "$DISPLAY" || true; rm -rf "$CORVALE_DESKTOP_STATE"' EXIT
unset DISPLAY
for ((n = 57; n < 67; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    if "$desktop" start ":$n"; then export DISPLAY=":$n"; break; fi
done
[[ -n ${DISPLAY-} ]] || fail "start: no display in :57-:66 could be started"
ok "start $DISPLAY"

monitors() { xrandr --listmonitors | sed -n 's/^Monitors: //p'; }

# Pointer access in Windows coordinates, via the current origin.
move_to() { xdotool mousemove $(($1 + dx)) $(($2 + dy)); }
pointer() {
    local px py
    read -r px py < <(xdotool getmouselocation | sed -E 's/^x:([0-9]+) y:([0-9]+).*/\1 \2/')
    echo "$((px - dx)) $((py - dy))"
}

"$desktop" layout "$DISPLAY" layout1 || fail "layout1"
read -r dx dy < <("$desktop" origin "$DISPLAY")
[[ "$dx $dy" == "1280 1080" ]] || fail "layout1 origin is '$dx $dy', want '1280 1080'"
ok "layout1 origin $dx $dy"
[[ $(monitors) == 4 ]] || fail "layout1 has $(monitors) monitors, want 4"
ok "layout1 has 4 monitors"

# A's top-right corner: to its right, B starts 200 px lower and C ends
# just above, so a move right lands in a gap and the server keeps the
# pointer on A.
move_to 1919 0
[[ $(pointer) == "1919 0" ]] || fail "pointer placed at A's corner reads $(pointer)"
ok "pointer placed at A's top-right corner"
xdotool mousemove_relative -- 10 0
[[ $(pointer) == "1919 0" ]] || fail "move into the gap reached $(pointer), want stuck at 1919 0"
ok "move right into the gap stays stuck"

# The same move where B is beside A crosses over, so the stuck case above
# is the clamp and not a move that never happened.
move_to 1919 500
xdotool mousemove_relative -- 10 0
read -r x y < <(pointer)
((x >= 1920 && x < 3200 && y == 500)) || fail "move from A into B reached $x $y"
ok "move right beside B crosses to B ($x $y)"

"$desktop" layout "$DISPLAY" layout2 || fail "hot-plug to layout2"
[[ $(monitors) == 3 ]] || fail "layout2 has $(monitors) monitors, want 3"
read -r dx dy < <("$desktop" origin "$DISPLAY")
[[ "$dx $dy" == "1920 0" ]] || fail "layout2 origin is '$dx $dy', want '1920 0'"
move_to -1920 0
[[ $(pointer) == "-1920 0" ]] || fail "pointer at the new left monitor reads $(pointer)"
ok "hot-plug to layout2: 3 monitors, origin $dx $dy, pointer reaches -1920 0"

# The other named layouts: name, monitors, origin.
for row in "layout1e 5 1280 1080" "layout2short 3 1920 0" "layout3 2 1920 0"; do
    read -r name count want_dx want_dy <<<"$row"
    "$desktop" layout "$DISPLAY" "$name" || fail "$name"
    read -r dx dy < <("$desktop" origin "$DISPLAY")
    [[ "$(monitors) $dx $dy" == "$count $want_dx $want_dy" ]] ||
        fail "$name has $(monitors) monitors, origin $dx $dy; want $count, $want_dx $want_dy"
done
ok "layout1e, layout2short, layout3"

"$desktop" stop "$DISPLAY" || fail "stop"
! xrandr --query >/dev/null 2>&1 || fail "server still answers after stop"
[[ ! -e /tmp/.X$n-lock ]] || fail "lock file left after stop"
ok "stop"

echo "selftest passed on $DISPLAY in $(awk "BEGIN { printf \"%.2f\", $EPOCHREALTIME - $start }") s"
