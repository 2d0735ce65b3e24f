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
# Each row: FROM STEPS AT WANT description. The pointer is placed at FROM,
# then moved by STEPS ("DX,DY", or "DX,DYxN" for N such steps sent back to
# back); the server leaves it at AT, and it must end up at WANT (AT itself:
# it must stay). Positions are layout coordinates, which under Wine are
# Windows ones.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
stand_in_exe=${3-}
stand_in_pid=

stop_stand_in() {
    if [[ -n $stand_in_pid ]]; then
        kill "$stand_in_pid" 2>/dev/null || true
        wait "$stand_in_pid" 2>/dev/null || true
    fi
    stand_in_pid=
}
trap 'cleanup; stop_stand_in' EXIT

# The stand-in covers the monitors Wine knows when it starts: one per layout.
start_stand_in() {
    local out i
    [[ -n $stand_in_exe ]] || return 0
    out=$(mktemp /tmp/corvale-stand-in.XXXXXX)
    wine "$stand_in_exe" >"$out" 2>&1 &
    stand_in_pid=$!
    for ((i = 0; i < 300; i++)); do
        grep -q ready "$out" && break
        sleep 0.1
    done
    rm -f "$out"
    ((i < 300)) || { fail "the stand-in desktop window did not come up"; finish; }
}

# Wake-ups of corvale.exe so far: context switches of all its threads.
corvale_exe_switches() {
    local status key value runs=0
    for status in /proc/"$corvale_pid"/task/*/status; do
        while read -r key value; do
            [[ $key == *ctxt_switches: ]] && runs=$((runs + value))
        done <"$status" 2>/dev/null
    done
    echo "$runs"
}

# Whether corvale.exe goes 1.5 s without waking while the pointer rests:
# its ticks would wake it 15 times in that time, its watch at most once.
# Tried for up to 30 s; the pointer is nudged on the way, so an event has
# come.
corvale_exe_sleeps() {
    local before i
    for ((i = 0; i < 20; i++)); do
        ((i % 5 == 0)) && { nudge 1 0; nudge -1 0; }
        before=$(corvale_exe_switches)
        sleep 1.5
        [[ $(corvale_exe_switches) == "$before" ]] && return 0
    done
    return 1
}

# Whether corvale.exe wakes within each of three 1.5 s windows of rest.
corvale_exe_ticks() {
    local before i
    for ((i = 0; i < 3; i++)); do
        before=$(corvale_exe_switches)
        sleep 1.5
        [[ $(corvale_exe_switches) == "$before" ]] && return 1
    done
    return 0
}

# The pace the mode calls for: asleep with events, ticking without.
check_pace() {
    local when=$1
    if [[ -n $stand_in_exe ]]; then
        corvale_exe_sleeps && ok "$when: asleep while the pointer rests" ||
            fail "$when: corvale.exe never slept for 1.5 s (no mouse events?)"
    else
        corvale_exe_ticks && ok "$when: no events, so the ticks run" ||
            fail "$when: corvale.exe slept with no events to wake it"
    fi
}

move_steps() {
    local steps=$1 count=1 dx dy i
    if [[ $steps == *x* ]]; then count=${steps#*x} steps=${steps%x*}; fi
    dx=${steps%,*} dy=${steps#*,}
    for ((i = 0; i < count; i++)); do nudge "$dx" "$dy"; done
}

check_row() {
    local from=$1 steps=$2 at=$3 want=$4 what=$5 try
    # Right after a new layout Wine may still put the pointer back where
    # it last knew it: place it again until it stands at FROM.
    for ((try = 0; try < 5; try++)); do
        place "${from%,*}" "${from#*,}"
        pointer_reaches "$from" 1 && break
    done
    settle
    move_steps "$steps"
    lands_at "$at" "$want" "$what"
}

check_rows() {
    local from steps at want what
    while read -r from steps at want what; do
        [[ -z $from || $from == \#* ]] && continue
        check_row "$from" "$steps" "$at" "$want" "$what" </dev/null
    done
}

# run_layout LAYOUT [WORDS...]: corvale.exe started with WORDS on LAYOUT,
# beside a fresh stand-in when there is one; the rows come on stdin.
run_layout() {
    local layout=$1
    shift
    stop_stand_in
    wine_layout "$layout"
    start_stand_in
    start_corvale "$@"
}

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
