# Shared by the Windows scripts that drive the pointer as a mouse does
# (events.sh, nearest.sh): the stand-in desktop window, corvale.exe's pace,
# and tables of rows. Source it with the scripts' arguments:
# CORVALE_EXE POKE_EXE [STAND_IN_EXE]. With the stand-in, mouse events
# reach corvale.exe; without it none come (Wine sends none over the bare X
# root), and its ticks must carry the same rows.
#
# Each row: FROM STEPS AT WANT description. The pointer is placed at FROM,
# then moved by STEPS ("DX,DY", or "DX,DYxN" for N such steps sent back to
# back, or two of those joined by "+" with a pause between); the server
# leaves it at AT, and it must end up at WANT (AT itself: it must stay).
# Positions are layout coordinates, which under Wine are Windows ones.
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

# STEPS "DX,DY" or "DX,DYxN"; "STEPS+STEPS" moves by the first, lets
# corvale.exe judge where the pointer then stands, then moves by the next.
move_steps() {
    local steps=$1 count=1 dx dy i
    if [[ $steps == *+* ]]; then
        move_steps "${steps%%+*}"
        settle
        move_steps "${steps#*+}"
        return
    fi
    if [[ $steps == *x* ]]; then count=${steps#*x} steps=${steps%x*}; fi
    dx=${steps%,*} dy=${steps#*,}
    for ((i = 0; i < count; i++)); do nudge "$dx" "$dy"; done
}

check_row() {
    local from=$1 steps=$2 at=$3 want=$4 what=$5 try
    # Right after a new layout Wine may still put the pointer back where
    # it last knew it, and with scale the ticks carry a placement that
    # jumps over a seam as they carry any such jump: place it again until
    # it still stands at FROM once corvale.exe has seen it there.
    for ((try = 0; try < 5; try++)); do
        place "${from%,*}" "${from#*,}"
        pointer_reaches "$from" 1 || continue
        settle
        [[ $(pointer) == "$from" ]] && break
    done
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
