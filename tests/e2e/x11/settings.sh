#!/usr/bin/env bash
# The command-line words on the real program: corners mode, and the lag
# between two moves. Layout 1 (see crossing.sh), layout coordinates.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_up
use_layout layout1

echo "# corners: moves start only from the corner bands"
corvale_start corners
check_cases <<'CASES'
1915,500   1919,500   1919,500   A's right edge beside B, mid-edge: stays
4,2        0,2        0,2        A's left edge two rows down: outside the band, stays
4,1        0,1        -1,1       A's left edge one row down: inside the band, to D
1915,3     1919,0     1920,-1    A's top-right corner: diagonally to C
CASES
corvale_stop

echo "# lag 3000: at least 3 s between two moves"
corvale_start lag 3000
check_case 1915,500 1919,500 1920,500 "first move: allowed"
check_case 1915,600 1919,600 1919,600 "a second move right after: refused, and not tried again"
# At a corner the diagonal is tried on every tick, so the refused move
# happens once the lag has passed.
place 1915 3
wait_ticks
place 1919 0
sleep 0.3
[[ $(pointer) == 1919,0 ]] && ok "A's top-right corner within the lag: held" ||
    fail "A's top-right corner within the lag: pointer at $(pointer), want 1919,0"
pointer_reaches 1920,-1 4 && ok "A's top-right corner: moved to C once the lag passed" ||
    fail "A's top-right corner after the lag: pointer at $(pointer), want 1920,-1"
corvale_stop
finish
