#!/usr/bin/env bash
# The word `nearest` in corvale.exe: where an edge of a monitor faces
# another monitor elsewhere along its line, a push out through it lands on
# that monitor's nearest pixel; without the word the same pushes stay put.
# The pointer is driven as a mouse drives it (XTEST relative motion, which
# the X server clamps at the edges of the monitors).
#
#   nearest.sh CORVALE_EXE POKE_EXE STAND_IN_EXE   with the stand-in desktop
#                                                  window: the pushes come
#                                                  as mouse events
#   nearest.sh CORVALE_EXE POKE_EXE                without it: the ticks
#                                                  must carry the same
#
# The rows are read as mouse_rows_lib.sh says.
source "$(dirname "${BASH_SOURCE[0]}")/mouse_rows_lib.sh"

# pushed_again DX,DY WHAT: the pointer, where the last row left it, is
# pushed once more and must stay there.
pushed_again() {
    local here
    here=$(pointer)
    settle
    move_steps "$1"
    lands_at "$here" "$here" "$2"
}

# The dead runs of layout 1: A's right column above B (rows 0 to 199; row
# 0 is A's top-right corner, which goes diagonally to C) and B's left
# column below A (rows 1080 to 1223).
#
#            +---------+
#            |    C    |
#  +----+----+---------+
#  | D  |    A   ->|        A's right column above B: to 1920,200
#  |    |         +-------+
#  +----+---------+<- B   |  B's left column below A: to 1919,1079
#                 +-------+
run_layout layout1 nearest
# Wine skips a move to where it last moved the pointer itself, and
# without the stand-in it is not told of XTEST motion: the first move goes
# where the script's last one does not, so a run right after another
# carries too.
check_rows <<'ROWS'
1960,240   -40,0     1920,240   1919,240   onto B's left edge beside A, moving left: straight across, as without the word
1900,100   60,0      1919,100   1920,200   pushed right at A's right edge above B: onto B's top-left pixel
1960,1150  -60,0     1920,1150  1919,1079  pushed left at B's left edge below A: onto A's bottom-right pixel
ROWS
pushed_again 0,5 "pushed down right after the landing on A's corner: not thrown back to B"
check_rows <<'ROWS'
1900,199   25,0      1919,199   1920,200   pushed right on the row just above B: one row down
1915,40    4,-60     1919,0     1920,-1    pushed up into A's top-right corner: still diagonally to C, not onto B
1960,1223  -60,0     1920,1223  1919,1079  pushed left at B's bottom-left corner: onto A's bottom-right pixel
900,30     0,-60     900,0      900,0      pushed up at A's top edge: nothing faces it, stays
2000,240   0,-60     2000,200   2000,200   pushed up at B's top edge: nothing faces it, stays
ROWS
check_rows <<'ROWS'
1900,100   60,0      1919,100   1920,200   again onto B's top-left pixel
ROWS
pushed_again 0,-5 "pushed up right after the landing on B's corner: not thrown back to A"
if [[ -n $stand_in_exe ]]; then
    # Onto a dead run moving away from its edge (no push out), then pushed
    # straight out: the desktop holds the pointer where it stands and
    # reports a move of 0,0 there, which must be judged as the push it is.
    check_rows <<'ROWS'
1925,-40   -6,140+5,0    1919,100   1920,200   from C down onto A's right edge above B, then pushed right
1910,1070  10,80+-5,0    1920,1150  1919,1079  from A down onto B's left edge below A, then pushed left
ROWS
fi
stop_corvale

if [[ -n $stand_in_exe ]]; then
    # With a 2 s lag a push at a dead run right after a move is held back;
    # pushed on there, the pointer goes once the lag has passed. Only mouse
    # events see those pushes: the pointer does not move.
    run_layout layout1 lag 2000 nearest
    check_rows <<'ROWS'
1900,500   19,0      1919,500   1920,500   lag: first move
1900,100   60,0      1919,100   1919,100   lag: the push at A's right edge above B held
ROWS
    for ((i = 0; i < 40; i++)); do
        [[ $(pointer) == 1920,200 ]] && break
        nudge 5 0
        sleep 0.2
    done
    [[ $(pointer) == 1920,200 ]] && ok "lag: pushed on, onto B once the lag passed" ||
        fail "lag: pointer at $(pointer), want 1920,200 once the lag passed"
    stop_corvale
fi

# Without the word every one of those pushes stays put.
run_layout layout1
check_rows <<'ROWS'
1900,100   60,0      1919,100   1919,100   no word: pushed right at A's right edge above B, stays
1960,1150  -60,0     1920,1150  1920,1150  no word: pushed left at B's left edge below A, stays
1900,199   25,0      1919,199   1919,199   no word: pushed right on the row just above B, stays
1960,1223  -60,0     1920,1223  1920,1223  no word: pushed left at B's bottom-left corner, stays
ROWS
if [[ -n $stand_in_exe ]]; then
    check_rows <<'ROWS'
1925,-40   -6,140+5,0    1919,100   1919,100   no word: from C onto A's right edge above B, pushed right, stays
1910,1070  10,80+-5,0    1920,1150  1920,1150  no word: from A onto B's left edge below A, pushed left, stays
ROWS
fi
stop_corvale

stop_stand_in
finish
