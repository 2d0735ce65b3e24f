#!/usr/bin/env bash
# Self-test of the test desktop: a real Xorg with several monitors, the
# coordinate shift between Windows and X, the pointer clamp at a monitor
# gap that Corvale exists to get around, and a monitor hot-plug.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
start=$EPOCHREALTIME

# The first failure ends the self-test: what follows builds on it.
fail() { echo "FAIL $*" >&2; exit 1; }

trap harness_cleanup EXIT
desktop_up || fail "start: no display could be started"
ok "start $DISPLAY"

monitors() { xrandr --listmonitors | sed -n 's/^Monitors: //p'; }

use_layout layout1 || fail "layout1"
[[ "$DX $DY" == "1280 1080" ]] || fail "layout1 origin is '$DX $DY', want '1280 1080'"
ok "layout1 origin $DX $DY"
[[ $(monitors) == 4 ]] || fail "layout1 has $(monitors) monitors, want 4"
ok "layout1 has 4 monitors"

# A's top-right corner: to its right, B starts 200 px lower and C ends
# just above, so a move right lands in a gap and the server keeps the
# pointer on A.
place 1919 0
[[ $(pointer) == "1919,0" ]] || fail "pointer placed at A's corner reads $(pointer)"
ok "pointer placed at A's top-right corner"
nudge 10 0
[[ $(pointer) == "1919,0" ]] || fail "move into the gap reached $(pointer), want stuck at 1919,0"
ok "move right into the gap stays stuck"

# The same move where B is beside A crosses over, so the stuck case above
# is the clamp and not a move that never happened.
place 1919 500
nudge 10 0
IFS=, read -r x y < <(pointer)
((x >= 1920 && x < 3200 && y == 500)) || fail "move from A into B reached $x $y"
ok "move right beside B crosses to B ($x $y)"

use_layout layout2 || fail "hot-plug to layout2"
[[ $(monitors) == 3 ]] || fail "layout2 has $(monitors) monitors, want 3"
[[ "$DX $DY" == "1920 0" ]] || fail "layout2 origin is '$DX $DY', want '1920 0'"
place -1920 0
[[ $(pointer) == "-1920,0" ]] || fail "pointer at the new left monitor reads $(pointer)"
ok "hot-plug to layout2: 3 monitors, origin $DX $DY, pointer reaches -1920,0"

# The other named layouts: name, monitors, origin.
for row in "layout1e 5 1280 1080" "layout2short 3 1920 0" "layout3 2 1920 0"; do
    read -r name count want_dx want_dy <<<"$row"
    use_layout "$name" || fail "$name"
    [[ "$(monitors) $DX $DY" == "$count $want_dx $want_dy" ]] ||
        fail "$name has $(monitors) monitors, origin $DX $DY; want $count, $want_dx $want_dy"
done
ok "layout1e, layout2short, layout3"

display=$DISPLAY
harness_cleanup
! xrandr --query >/dev/null 2>&1 || fail "server still answers after stop"
[[ ! -e /tmp/.X${display#:}-lock ]] || fail "lock file left after stop"
ok "stop"

echo "selftest passed on $display in $(awk "BEGIN { printf \"%.2f\", $EPOCHREALTIME - $start }") s"
