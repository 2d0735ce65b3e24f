#!/usr/bin/env bash
# The word nearest on the test desktop: a push, by relative motion as a
# mouse makes it, at a stretch of an edge that faces another monitor but
# has none straight beyond lands on that monitor's nearest pixel; without
# the word the same pushes stay where the desktop holds them. With poll
# 100000 no tick comes from the timer during a case, so a landing can only
# come from the barriers along those stretches. Layout coordinates.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_up
use_layout layout1

#            +---------+
#            |    C    |
#  +----+----+---------+
#  | D  |    A    =         = A's right side above B, rows 0-199
#  |    |         +-------+
#  +----+---------+   B   |
#                 !-------+ ! B's left side below A, rows 1080-1223
echo "# layout1 with nearest: carried by the push, with no tick from the timer"
corvale_start nearest poll 100000
barriers_up && ok "barriers up: A's top-right corner pushed up: diagonally to C" ||
    fail "A's top-right corner pushed up: pointer at $(pointer), want 1920,-1"
check_cases push_case <<'CASES'
1915,100   10,0      1920,200   A's right side above B: onto B's nearest pixel
1915,199   10,0      1920,200   the same, the last row above B
1915,5     10,0      1920,200   the same, near A's top-right corner
1925,1100  -10,0     1919,1079  B's left side below A: onto A's nearest pixel
1925,1223  -10,0     1919,1079  the same, B's bottom-left corner
1920,1218  0,10      1919,1079  B's bottom-left corner pushed down: onto A's last row
1915,200   10,0      1925,200   straight onto B's first row, as the desktop lets it
1925,1079  -10,0     1915,1079  straight onto A's last row, as the desktop lets it
1915,600   10,0      1925,600   A's right side beside B: straight across, as the desktop lets it
900,1075   0,10      stays      A's bottom edge: nothing beyond, stays
CASES
corvale_stop

echo "# the same pushes without the word: held where the desktop holds them"
corvale_start poll 100000
barriers_up && ok "barriers up: A's top-right corner pushed up: diagonally to C" ||
    fail "A's top-right corner pushed up: pointer at $(pointer), want 1920,-1"
check_cases push_case <<'CASES'
1915,100   10,0      stays      A's right side above B: stays
1925,1100  -10,0     stays      B's left side below A: stays
CASES
corvale_stop
finish
