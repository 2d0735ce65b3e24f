#!/usr/bin/env bash
# corvale.exe judges the mouse as it moves: the pointer is driven as a
# mouse drives it (XTEST relative motion, which the X server clamps at the
# edges of the monitors) and must land where each row says.
#
#   events.sh CORVALE_EXE POKE_EXE STAND_IN_EXE   with the stand-in desktop
#                                                 window: mouse events reach
#                                                 corvale.exe, which sleeps
#                                                 while the pointer rests
#   events.sh CORVALE_EXE POKE_EXE                without it: no event comes
#                                                 (Wine sends none over the
#                                                 bare X root), and the
#                                                 ticks must carry the same
#
# The rows are read as mouse_rows_lib.sh says.
source "$(dirname "${BASH_SOURCE[0]}")/mouse_rows_lib.sh"

#            +---------+
#            |    C    |
#  +----+----+---------+
#  | D  |    A    |
#  |    |         +-------+
#  +----+---------+   B   |
#                 +-------+
run_layout layout1
check_pace "after the start"
check_rows <<'ROWS'
# live diagonal corners, both ways
1915,40    4,-60     1919,0     1920,-1    pushed up into A's top-right corner: diagonally to C
1925,-40   -5,60     1920,-1    1919,0     pushed down into C's bottom-left corner: diagonally to A
1915,1040  4,60      1919,1079  1920,1080  pushed down into A's bottom-right corner: diagonally to B
# edges between monitors of different sizes, offset
1900,500   19,0      1919,500   1920,500   onto A's right edge beside B, moving right: across
-40,500    39,0      -1,500     0,500      onto D's right edge, moving right: across to A
1900,100   60,0      1919,100   1919,100   pushed right at A's right edge above B: nothing beyond, stays
1960,1150  -60,0     1920,1150  1920,1150  pushed left at B's left edge below A: nothing beyond, stays
2000,240   0,-60     2000,200   2000,200   pushed up at B's top edge: nothing above, stays
# dead edges and corners
900,30     0,-60     900,0      900,0      pushed up at A's top edge: stays
3150,1180  60,60     3199,1223  3199,1223  pushed into B's bottom-right corner: stays
-1240,40   -60,-60   -1280,0    -1280,0    pushed into D's top-left corner: stays
# free motion
500,500    40,40     540,540    540,540    inside A: left alone
1900,20    40,-40    1940,-20   1940,-20   past A's top-right corner onto C, as the server lets it: left alone
# fast 20-pixel steps into a corner
1859,60    20,-20x3  1919,0     1920,-1    20-px steps up-right into A's top-right corner: diagonally to C
1859,1019  20,20x3   1919,1079  1920,1080  20-px steps down-right into A's bottom-right corner: diagonally to B
3139,1163  20,20x4   3199,1223  3199,1223  20-px steps into B's bottom-right corner and on: stays
ROWS
check_pace "after the rows"
stop_corvale

# With a 2 s lag the corner move right after a crossing is held back, and
# made once the lag has passed, with the pointer resting in the corner:
# no event comes then, so the ticks make it.
run_layout layout1 lag 2000
check_rows <<'ROWS'
1900,500   19,0      1919,500   1920,500   lag: first move
1915,40    4,-60     1919,0     1919,0     lag: the diagonal from A's top-right corner held
ROWS
pointer_reaches 1920,-1 4 && ok "lag: moved to C once the lag passed" ||
    fail "lag: pointer at $(pointer), want 1920,-1 once the lag passed"
stop_corvale

#  +---------+---------+---------+
#  |    L    |    A    |    R    |   L and R one row shorter than A
#  +---------+---------+---------+
run_layout layout2short
check_rows <<'ROWS'
1915,1040  4,60      1919,1079  1920,1078  pushed down into A's bottom-right corner: sideways onto R's last row
5,1040     -6,60     0,1079     0,1079     pushed down into A's bottom-left corner: nothing beside, stays
ROWS
stop_corvale

# A 2560x1440 primary with a monitor to its left; the fixed dead strip
# lies on that monitor's right column, rows 1241 to 1271.
run_layout layout3
check_rows <<'ROWS'
-20,1250   19,0      -1,1250    -1,1250    onto the dead strip, moving right: stays
-20,1240   19,0      -1,1240    0,1240     onto the row above it: across
ROWS
stop_corvale

stop_stand_in
finish
