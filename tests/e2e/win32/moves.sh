#!/usr/bin/env bash
# corvale.exe with no arguments carries the pointer across monitor borders
# on Layouts 1 to 3, and leaves it where no monitor lies beyond the edge or
# where the dead zone is.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

#            +---------+
#            |    C    |
#  +----+----+---------+
#  | D  |    A    |
#  |    |         +-------+
#  +----+---------+   B   |
#                 +-------+
use_layout "0,0,1920,1080 1920,200,3200,1224 1920,-1080,3840,0 -1280,0,0,1080"
start_corvale
step "A to B, middle of the right edge" 1910,500 1919,500 1920,500
step "B to A, moving left" 1930,500 1920,500 1919,500
step "A's right edge above B: gap" 1910,100 1919,100 stays
step "A's top-right corner: diagonal to C" 1915,5 1919,0 1920,-1
step "A's bottom-left corner: sideways to D" 3,1075 0,1079 -1,1079
stop_corvale

#  +---------+---------+---------+
#  |    L    |    A    |    R    |
#  +---------+---------+---------+
use_layout "0,0,1920,1080 1920,0,3840,1080 -1920,0,0,1080"
start_corvale
step "A's bottom-right corner: sideways, one row up" 1915,1075 1919,1079 1920,1078
step "R's bottom-left corner: sideways, same row" 1925,1075 1920,1079 1919,1079
step "R's top-left corner: sideways, one row down" 1925,5 1920,0 1919,1
stop_corvale

# A 2560x1440 primary with a monitor to its left; the dead zone lies on
# that monitor's right column, rows 1241 to 1271.
use_layout "0,0,2560,1440 -1920,0,0,1440"
start_corvale
step "dead zone" -10,1250 -1,1250 stays
step "dead zone, first row" -10,1241 -1,1241 stays
step "just above the dead zone" -10,1240 -1,1240 0,1240
step "just below the dead zone" -10,1272 -1,1272 0,1272
stop_corvale

finish
