#!/usr/bin/env bash
# corvale.exe with no arguments carries the pointer across monitor borders
# on Layouts 1 to 3, and leaves it where no monitor lies beyond the edge or
# where the dead zone is. Each case: FROM AT WANT description (WANT = AT:
# the pointer must stay).
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

#            +---------+
#            |    C    |
#  +----+----+---------+
#  | D  |    A    |
#  |    |         +-------+
#  +----+---------+   B   |
#                 +-------+
wine_layout layout1
start_corvale
check_cases <<'CASES'
1910,500  1919,500  1920,500  A to B, middle of the right edge
1930,500  1920,500  1919,500  B to A, moving left
1910,100  1919,100  1919,100  A's right edge above B: gap
1915,5    1919,0    1920,-1   A's top-right corner: diagonal to C
3,1075    0,1079    -1,1079   A's bottom-left corner: sideways to D
CASES
stop_corvale

#  +---------+---------+---------+
#  |    L    |    A    |    R    |
#  +---------+---------+---------+
wine_layout layout2
start_corvale
check_cases <<'CASES'
1915,1075  1919,1079  1920,1078  A's bottom-right corner: sideways, one row up
1925,1075  1920,1079  1919,1079  R's bottom-left corner: sideways, same row
1925,5     1920,0     1919,1     R's top-left corner: sideways, one row down
CASES
# Straight along a seam, as a hand moves the mouse: carried across at most
# once, never back and forth.
slide_along 1919,300 0,2 60 "down A's right column beside R"
slide_along 1920,900 0,-2 60 "up R's left column beside A"
stop_corvale

# A 2560x1440 primary with a monitor to its left; the dead zone lies on
# that monitor's right column, rows 1241 to 1271.
wine_layout layout3
start_corvale
check_cases <<'CASES'
-10,1250  -1,1250  -1,1250  dead zone
-10,1241  -1,1241  -1,1241  dead zone, first row
-10,1240  -1,1240  0,1240   just above the dead zone
-10,1272  -1,1272  0,1272   just below the dead zone
CASES
stop_corvale

finish
