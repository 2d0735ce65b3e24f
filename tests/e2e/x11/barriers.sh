#!/usr/bin/env bash
# Pointer barriers at the corners: a push into a live corner, by relative
# motion as a mouse makes it (only that meets barriers), is carried by the
# push itself. With poll 100000 no tick comes from the timer during a case,
# so a crossing can only come from the barrier. Dead edges and corners stay
# as they are, a move held back by the lag raises no storm of wake-ups,
# and after a layout change no barrier is left where it would stop the
# pointer. Layout coordinates.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_up
use_layout layout1

#            +---------+
#            |    C    |
#  +----+----*---------+
#  | D  |    A    |
#  |    |         +-------+
#  +----+---------*   B   |
#                 +-------+
echo "# layout1, barriers: carried by the push, with no tick from the timer"
corvale_start poll 100000
barriers_up && ok "barriers up: A's top-right corner pushed up: diagonally to C" ||
    fail "A's top-right corner pushed up: pointer at $(pointer), want 1920,-1"
check_cases push_case <<'CASES'
1919,1074  0,10      1920,1080  A's bottom-right corner pushed down: diagonally to B
1920,-5    0,10      1919,0     C's bottom-left corner pushed down: diagonally to A
5,0        -10,0     -5,0       A's top-left corner pushed left: straight on to D, as the desktop lets it
1915,100   10,0      stays      A's right edge above B: nothing beyond, stays
900,5      0,-10     stays      A's top edge: nothing above, stays
-1275,5    -10,-10   stays      D's top-left corner, the desktop's outer corner: stays
CASES
corvale_stop

echo "# the same without barriers: the push waits for a tick, 100 s away"
CORVALE_NO_BARRIERS=1 corvale_start poll 100000
push_case 1919,5 0,-10 stays "CORVALE_NO_BARRIERS=1: A's top-right corner pushed up waits for the tick"
corvale_stop

echo "# a move held back by the lag: the hand pushing on wakes corvale no more than its ticks"
corvale_start lag 100000
barriers_up && ok "the first crossing, which starts the lag" ||
    fail "the first crossing: pointer at $(pointer), want 1920,-1"
place 1919 5
sleep "$case_settle"
before=$(corvale_switches)
"$(pointer_helper)" push 1000 1 0 -3
woken=$(($(corvale_switches) - before))
[[ $(pointer) == 1919,0 ]] && ok "held back by the lag: stays in the corner" ||
    fail "held back by the lag: pointer at $(pointer), want 1919,0"
# 1000 pushes in that second; the ticks of the 100 ms poll wake it 10 to
# 20 times, with a reply each.
((woken < 100)) && ok "pushing at 1000 Hz for 1 s woke corvale $woken times" ||
    fail "pushing at 1000 Hz for 1 s woke corvale $woken times, want under 100"
corvale_stop

echo "# layout changes: the barriers follow, none is left behind"
corvale_start poll 100000
barriers_up && ok "layout1: A's top-right corner pushed up: to C" ||
    fail "layout1: A's top-right corner pushed up: pointer at $(pointer), want 1920,-1"
# E above A: the corner's top side now leads onto E, where the server lets
# the pointer through; a barrier left there would hold it, and the push
# would end on C.
use_layout layout1e
push_case 1919,5 0,-10 1919,-5 "E plugged in above A: pushed up from the corner, straight on to E"
# Layout 2 moves the origin: layout1's barrier right of A's top-right
# corner would now stand across A's bottom row, at x 1280.
use_layout layout2
push_case 1275,1079 10,0 1285,1079 "layout2: along A's bottom row across where a barrier stood"
push_case 1919,5 0,-10 1920,1 "layout2: A's top-right corner pushed up: sideways to R"
corvale_stop
finish
