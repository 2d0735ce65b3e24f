#!/usr/bin/env bash
# The switch Nearest on a real headless GNOME Shell, in a layout of
# monitors offset from each other: a push at a stretch of an edge that
# faces the other monitor, but has nothing straight beyond it, stays where
# it is by default and lands on the other monitor's nearest pixel with the
# switch on. Outer edges stay, and where a monitor lies straight beyond,
# the shell carries the pointer itself, either way. Stage pixels.
#
#   nearest.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Each row: AT (the pixel the pointer walks onto), PUSH (DX,DY), WANT.
#  +----------+
#  |    A     +-------+      A 1920x1080 at 0,0; B 1280x1024 at 1920,200
#  |          |   B   |
#  +----------+       |
#             +-------+
offset=$("$desktop" named layout1ab)
dead_runs_stay='
1919,100   4,0   1919,100   A right edge above B: stays
1919,10    4,0   1919,10    A right edge beside the top bar: stays
1920,1100  -4,0  1920,1100  B left edge below A: stays
1919,0     0,-4  1919,0     A top-right, pushed up: stays
'
dead_runs_carried='
1919,100   4,0   1920,200   A right edge above B: onto B, its nearest pixel
1919,10    4,0   1920,200   A right edge beside the top bar, whose own barrier takes the push: onto B
1920,1100  -4,0  1919,1079  B left edge below A: onto A, its nearest pixel
1919,0     0,-4  1920,200   A top-right, pushed up: out through its right side onto B
'
either_way='
0,500      -4,0  0,500      A left edge: nothing beyond, stays
3199,600   4,0   3199,600   B right edge: nothing beyond, stays
1919,600   4,0   1923,600   A right edge beside B: the shell carries it over
'

corvale_up
layout $offset
echo "# without the switch"
push_cases <<<"$dead_runs_stay"
push_cases <<<"$either_way"

echo "# with the switch"
corvale_set nearest true
child_words_become "nearest poll 100" || fail "child words with nearest: $(child_words)"
corvale_ready || fail "nearest: the extension is not ready"
push_cases <<<"$dead_runs_carried"
# B's bottom-left pixel has barriers on both its sides, and its left one
# lies on the pixel's own border: walked onto along the bottom row, the
# pointer would end on it, a push left already. It walks down the column.
what="B bottom-left, pushed down: out through its left side onto A"
place_at 1920,1223 1920,1213 || fail "$what: could not put the pointer on 1920,1223"
nudge 0 4
lands_at 1920,1223 1919,1079 "$what"
push_cases <<<"$either_way"

echo "# the switch off again"
corvale_set nearest false
child_words_become "poll 100" || fail "child words without nearest: $(child_words)"
corvale_ready || fail "nearest off: the extension is not ready"
push_cases <<<"$dead_runs_stay"
no_child_faults
finish
