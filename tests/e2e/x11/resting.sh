#!/usr/bin/env bash
# corvale asleep while the pointer rests: the first device motion wakes it
# and the crossing lands where it lands when corvale is awake; a warp while
# it sleeps is handled at the next touch of the mouse; poll sets the pace
# of the ticks while awake. Layout 1 (see crossing.sh), layout coordinates.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_up
use_layout layout1

# The same case, with corvale awake (FROM sampled, then AT at once) and
# asleep (FROM sampled, corvale asleep, then AT).
check_awake_and_asleep() {
    local from=$1 at=$2 want=$3 what=$4
    check_case "$from" "$at" "$want" "awake: $what"
    place "${from%,*}" "${from#*,}"
    corvale_falls_asleep || { fail "asleep: $what: corvale never fell asleep"; return; }
    place "${at%,*}" "${at#*,}"
    lands_at "$at" "$want" "asleep: $what"
}

echo "# the first crossing after a rest lands on the same pixel as when awake"
corvale_start
corvale_falls_asleep && ok "asleep while the pointer rests" || fail "corvale never fell asleep"
check_cases check_awake_and_asleep <<'CASES'
1915,500   1919,500   1920,500   A's right edge beside B: across to B
5,500      0,500      -1,500     A's left edge: across to D
1915,3     1919,0     1920,-1    A's top-right corner: diagonally to C
1915,1075  1919,1079  1920,1080  A's bottom-right corner: diagonally to B
1925,500   1919,500   1919,500   arriving at A's right edge from B: stays
1915,100   1919,100   1919,100   A's right edge above B: nothing beyond, stays
CASES

echo "# a warp while asleep waits for the next touch of the mouse"
place 900 500
corvale_falls_asleep || fail "corvale never fell asleep"
xdotool mousemove -- $((1919 + DX)) $((0 + DY))
# Pushing up into the corner: the server holds the pointer where it is.
nudge 0 -1
pointer_reaches 1920,-1 3 && ok "warped onto A's top-right corner, then a push up: diagonally to C" ||
    fail "warp, then a push: pointer at $(pointer), want 1920,-1"
corvale_stop

echo "# poll 3000: ticks 3 s apart while awake"
# The first tick comes 3 s after the start; the pointer waits on the edge
# until then.
corvale_start poll 3000
place 1915 500
place 1919 500
sleep 1
[[ $(pointer) == 1919,500 ]] && ok "A's right edge, before the first tick: not yet crossed" ||
    fail "poll 3000: pointer at $(pointer) a second after the start, want 1919,500 (no tick yet)"
pointer_reaches 1920,500 4 && ok "A's right edge, at the first tick: across to B" ||
    fail "poll 3000: pointer at $(pointer) after the first tick, want 1920,500"
corvale_stop
finish
