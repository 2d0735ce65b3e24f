#!/usr/bin/env bash
# The real corvale on the test desktop, no arguments: the pointer is put
# onto edges and corners of each layout and must cross, or stay, as the
# edge decision says. Each case: FROM (where it was at the last tick), AT
# (where it is now), WANT (where it ends up). Layout coordinates.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_up
use_layout layout1
corvale_start

#            +---------+
#            |    C    |
#  +----+----+---------+
#  | D  |    A    |
#  |    |         +-------+
#  +----+---------+   B   |
#                 +-------+
echo "# layout1"
check_cases <<'CASES'
1915,500   1919,500   1920,500   A's right edge beside B: across to B
1915,100   1919,100   1919,100   A's right edge above B: nothing beyond, stays
1925,500   1919,500   1919,500   arriving at A's right edge from B: stays
5,500      0,500      -1,500     A's left edge: across to D
1915,3     1919,0     1920,-1    A's top-right corner: diagonally to C
1915,1075  1919,1079  1920,1080  A's bottom-right corner: diagonally to B
3,1079     0,1079     -1,1079    A's bottom-left corner moving left: sideways to D
1925,-5    1920,-1    1919,0     C's bottom-left corner: diagonally to A
CASES

echo "# layout1e: E above A"
use_layout layout1e
check_cases <<'CASES'
900,5      900,0      900,-1     A's top edge moving up: across to E
900,-3     900,0      900,0      arriving at A's top edge from E: stays
CASES
slide_along 300,0 2,0 60 "right along A's top row below E"
slide_along 1500,-1 -2,0 60 "left along E's bottom row above A"

#  +---------+---------+---------+
#  |    L    |    A    |    R    |
#  +---------+---------+---------+
echo "# layout2"
use_layout layout2
check_cases <<'CASES'
1915,1079  1919,1079  1920,1078  A's bottom-right corner: sideways, one row up
1925,1079  1920,1079  1919,1079  R's bottom-left corner: sideways on the bottom row
1925,0     1920,0     1919,1     R's top-left corner: sideways, one row down
1915,0     1919,0     1920,1     A's top-right corner: sideways, one row down
CASES

# Straight along a seam, as a hand moves the mouse: carried across at most
# once, never back and forth.
slide_along 1919,300 0,2 60 "down A's right column beside R"
slide_along 1920,900 0,-2 60 "up R's left column beside A"

echo "# layout2short: L and R one row shorter than A"
use_layout layout2short
check_cases <<'CASES'
3,1079     0,1079     0,1079     A's bottom-left corner: no pixel beyond, stays
1915,1079  1919,1079  1920,1078  A's bottom-right corner: sideways onto R's last row
CASES

# On X11 no pixel has a negative coordinate, so the fixed dead zone (X -5
# to -1) never holds the pointer: the left monitor's right column crosses
# on every row, the dead zone's rows included.
echo "# layout3"
use_layout layout3
check_cases <<'CASES'
-5,1250    -1,1250    0,1250     left monitor's right edge, a dead-zone row on Windows: crosses
-5,1241    -1,1241    0,1241     the same, the dead zone's first row
-5,1240    -1,1240    0,1240     the same, the row above it
5,1250     0,1250     -1,1250    primary's left edge: across to the left monitor
CASES

corvale_stop
finish
