#!/usr/bin/env bash
# The settings words change what corvale.exe does: "corners" keeps moves to
# the corner bands, "lag" holds back a move that comes too soon after the
# last one. Each case: FROM AT WANT description (WANT = AT: the pointer
# must stay).
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

#            +---------+
#            |    C    |
#  +----+----+---------+
#  | D  |    A    |
#  |    |         +-------+
#  +----+---------+   B   |
#                 +-------+
wine_layout layout1
start_corvale corners
check_cases <<'CASES'
1910,500  1919,500  1919,500  corners: middle of A's right edge refused
5,3       0,1       -1,1      corners: A's left column, row 1, to D
5,3       0,2       0,2       corners: A's left column, row 2, outside the band
CASES
stop_corvale

# With a 2 s lag the corner move right after a crossing is held back, and
# made once the lag has passed, with the pointer resting in the corner.
start_corvale lag 2000
check_cases <<'CASES'
1910,500  1919,500  1920,500  lag: first move
1915,5    1919,0    1919,0    lag: diagonal from A's top-right corner held
CASES
pointer_reaches 1920,-1 4 && ok "lag: moved to C once the lag passed" ||
    fail "lag: pointer at $(pointer), want 1920,-1 once the lag passed"
stop_corvale

finish
