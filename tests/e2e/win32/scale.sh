#!/usr/bin/env bash
# The word `scale` in corvale.exe: a crossing between a 4K monitor and a
# 1080p one beside it lands at the row in proportion, whether the pointer
# arrives on the last column before the seam or the desktop carries it
# over the seam in one step (then the motion past the seam is kept);
# without the word the same moves keep their row. The pointer is driven as
# a mouse drives it (XTEST relative motion, which the X server clamps at
# the edges of the monitors).
#
#   scale.sh CORVALE_EXE POKE_EXE STAND_IN_EXE   with the stand-in desktop
#                                                window: mouse events
#   scale.sh CORVALE_EXE POKE_EXE                without it: the ticks
#
# The rows are read as mouse_rows_lib.sh says.
#
#  +-----------+-------+   A 0,0-3839,2159 and B 3840,0-5759,1079:
#  |           |   B   |   A's row s lands on B's row s/2 (rounded down),
#  |     A     |       |   B's row t on A's row 2t; A's lower half meets
#  |           +-------+   nothing, and with the word carries to B's rows
#  |           |           540 to 1079.
#  +-----------+
source "$(dirname "${BASH_SOURCE[0]}")/mouse_rows_lib.sh"

run_layout uhd1080 scale
# Wine skips a move to where it last moved the pointer itself: no two rows
# in a row land on one pixel.
check_rows <<'ROWS'
3830,10    9,0      3839,10    3840,5     slow right at A's row 10: B's row 5
3830,200   9,0      3839,200   3840,100   slow right at A's row 200: B's row 100
3830,333   9,0      3839,333   3840,166   slow right at A's row 333: B's row 166
3830,539   9,0      3839,539   3840,269   slow right at A's row 539: B's row 269
3830,777   9,0      3839,777   3840,388   slow right at A's row 777: B's row 388
3830,1001  9,0      3839,1001  3840,500   slow right at A's row 1001: B's row 500
3830,1079  9,0      3839,1079  3840,539   slow right at A's row 1079: B's row 539
3830,1300  9,0      3839,1300  3840,650   slow right at A's row 1300, where nothing is beyond: B's row 650
3830,1777  9,0      3839,1777  3840,888   slow right at A's row 1777: B's row 888
3830,2150  9,0      3839,2150  3840,1075  slow right at A's row 2150: B's row 1075
3850,5     -10,0    3840,5     3839,10    slow left at B's row 5: A's row 10
3850,100   -10,0    3840,100   3839,200   slow left at B's row 100: A's row 200
3850,166   -10,0    3840,166   3839,332   slow left at B's row 166: A's row 332
3850,269   -10,0    3840,269   3839,538   slow left at B's row 269: A's row 538
3850,388   -10,0    3840,388   3839,776   slow left at B's row 388: A's row 776
3850,500   -10,0    3840,500   3839,1000  slow left at B's row 500: A's row 1000
3850,539   -10,0    3840,539   3839,1078  slow left at B's row 539: A's row 1078
3850,700   -10,0    3840,700   3839,1400  slow left at B's row 700: A's row 1400
3850,901   -10,0    3840,901   3839,1802  slow left at B's row 901: A's row 1802
3850,1075  -10,0    3840,1075  3839,2150  slow left at B's row 1075: A's row 2150
ROWS
# Fast: one 40-px step. Above B's bottom the desktop carries the pointer
# over the seam, and the landing keeps the 10 px it went past the line;
# below, it holds the pointer on A's last column, and the push carries.
check_rows <<'ROWS'
3810,10    40,0     3850,10    3850,5     fast right at A's row 10: B's row 5
3810,200   40,0     3850,200   3850,100   fast right at A's row 200: B's row 100
3810,333   40,0     3850,333   3850,166   fast right at A's row 333: B's row 166
3810,539   40,0     3850,539   3850,269   fast right at A's row 539: B's row 269
3810,777   40,0     3850,777   3850,388   fast right at A's row 777: B's row 388
3810,1001  40,0     3850,1001  3850,500   fast right at A's row 1001: B's row 500
3810,1079  40,0     3850,1079  3850,539   fast right at A's row 1079: B's row 539
3810,1300  40,0     3839,1300  3840,650   fast right at A's row 1300, held by the desktop: B's row 650
3810,1777  40,0     3839,1777  3840,888   fast right at A's row 1777, held by the desktop: B's row 888
3810,2150  40,0     3839,2150  3840,1075  fast right at A's row 2150, held by the desktop: B's row 1075
3870,5     -40,0    3830,5     3830,10    fast left at B's row 5: A's row 10
3870,100   -40,0    3830,100   3830,200   fast left at B's row 100: A's row 200
3870,166   -40,0    3830,166   3830,332   fast left at B's row 166: A's row 332
3870,269   -40,0    3830,269   3830,538   fast left at B's row 269: A's row 538
3870,388   -40,0    3830,388   3830,776   fast left at B's row 388: A's row 776
3870,500   -40,0    3830,500   3830,1000  fast left at B's row 500: A's row 1000
3870,539   -40,0    3830,539   3830,1078  fast left at B's row 539: A's row 1078
3870,700   -40,0    3830,700   3830,1400  fast left at B's row 700: A's row 1400
3870,901   -40,0    3830,901   3830,1802  fast left at B's row 901: A's row 1802
3870,1075  -40,0    3830,1075  3830,2150  fast left at B's row 1075: A's row 2150
ROWS
# A slanted step keeps its motion along the seam past the line too: from
# 3810,400 by 40,20 the path leaves A on row 414 (B's 207), 6 rows short
# of where the step ends; the other way from 3870,300 by -40,-20 it leaves
# B on row 285 (A's 570) and goes on 5 rows up. Moved up inside a monitor
# first and then over the seam in one step, the pointer is judged as come
# from where it was last seen, not from where it was placed.
check_rows <<'ROWS'
3810,400   40,20              3850,420   3850,213   fast and slanted right: B's row 207, and 6 rows on
3870,300   -40,-20            3830,280   3830,565   fast and slanted left: A's row 570, and 5 rows on
3810,1100  0,-50+0,-50+40,0   3850,1000  3850,500   up inside A, then fast right at row 1000: B's row 500
3870,600   0,-50+0,-50+-40,0  3830,500   3830,1000  up inside B, then fast left at row 500: A's row 1000
ROWS
check_pace "with scale"
stop_corvale

# Without the word every one of them keeps its row.
run_layout uhd1080
check_rows <<'ROWS'
3830,200   9,0      3839,200   3840,200   no word: slow right at A's row 200, keeps it
3830,1300  9,0      3839,1300  3839,1300  no word: slow right at A's row 1300, stays
3850,500   -10,0    3840,500   3839,500   no word: slow left at B's row 500, keeps it
3810,200   40,0     3850,200   3850,200   no word: fast right at A's row 200, keeps it
3810,1777  40,0     3839,1777  3839,1777  no word: fast right at A's row 1777, held, stays
3870,500   -40,0    3830,500   3830,500   no word: fast left at B's row 500, keeps it
3810,400   40,20    3850,420   3850,420   no word: fast and slanted right, keeps its row
ROWS
stop_corvale

stop_stand_in
finish
