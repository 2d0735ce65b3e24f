#!/usr/bin/env bash
# The settings words change what corvale.exe does: "corners" keeps moves to
# the corner bands, "lag" holds back a move that comes too soon after the
# last one.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

use_layout "0,0,1920,1080 1920,200,3200,1224 1920,-1080,3840,0 -1280,0,0,1080"
start_corvale corners
step "corners: middle of A's right edge refused" 1910,500 1919,500 stays
step "corners: A's left column, row 1, to D" 5,3 0,1 -1,1
step "corners: A's left column, row 2, outside the band" 5,3 0,2 stays
stop_corvale

# With a 2 s lag the corner move right after a crossing is held back, and
# made once the lag has passed, with the pointer resting in the corner.
start_corvale lag 2000
step "lag: first move" 1910,500 1919,500 1920,500
step "lag: diagonal from A's top-right corner held" 1915,5 1919,0 stays
for ((i = 0; i < 40; i++)); do
    [[ $(pointer) == "1920 -1" ]] && break
    sleep 0.1
done
[[ $(pointer) == "1920 -1" ]] && ok "lag: moved to C once the lag passed" ||
    fail "lag: pointer at $(pointer), want 1920 -1 once the lag passed"
stop_corvale

finish
