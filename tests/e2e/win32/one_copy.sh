#!/usr/bin/env bash
# One corvale.exe per session, and the newest one runs with its words: a
# second start closes the first (exit code 0), also when two start at the
# same instant, and the pointer is no longer thrown back and forth. A copy
# that does not close is ended; a process that only has a stale copy's id
# is left alone, and so is another program that forges the record. One
# that holds the turn of copies taking over is told of.
#   one_copy.sh CORVALE_EXE POKE_EXE STAND_IN_EXE
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
stand_in_exe=$3

copies=()

# Every copy this script started is stopped whatever happens.
cleanup() {
    local pid
    for pid in "${copies[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# start_copy WORDS...: starts one more corvale.exe; its pid goes to $started.
start_copy() {
    wine "$corvale_exe" "$@" &
    started=$!
    copies+=("$started")
}

# ended NAME PID [CODE]: the copy must end within 10 s, with exit code
# CODE (0 unless given; "any" takes every code).
ended() {
    local i code=0 want=${3:-0}
    for ((i = 0; i < 100; i++)); do
        still_running "$2" || break
        sleep 0.1
    done
    if still_running "$2"; then
        fail "$1: still running"
        return
    fi
    wait "$2" || code=$?
    [[ $want == any || $code == "$want" ]] && ok "$1: ended (exit code $code)" ||
        fail "$1: exit code $code, want $want"
}

# start_stand_in VERB: another program of the session at corvale.exe's
# shared objects (stand_in_copy.cpp); its pid goes to $started.
start_stand_in() {
    local out i
    out=$(mktemp)
    wine "$stand_in_exe" "$1" >"$out" &
    started=$!
    copies+=("$started")
    for ((i = 0; i < 100; i++)); do
        grep -q ready "$out" && break
        sleep 0.1
    done
    grep -q ready "$out" || fail "stand_in_copy $1 did not start"
    rm -f "$out"
}

# The copies Windows sees: main windows of corvale.exe.
one_copy_left() {
    local i count
    for ((i = 0; i < 50; i++)); do
        count=$(wine "$poke_exe" count | tr -d '\r')
        ((count == 1)) && { ok "$1: one corvale.exe window left"; return; }
        sleep 0.1
    done
    fail "$1: $count corvale.exe windows"
}

# Which words the running copy has: corners refuses the middle of an edge,
# and without it the pointer crosses there. Both kinds of check need the
# copy to be running: the corner move is made either way. It goes to A's
# top-left and bottom-left corners in turn, because Wine skips a move to
# where it last moved the pointer.
checks=0
has_words() {
    local name=$1 words=$2
    if ((checks++ % 2 == 0)); then
        check_case 5,3 0,1 -1,1 "$name: corner move"
    else
        check_case 3,1075 0,1079 -1,1079 "$name: corner move"
    fi
    if [[ $words == corners ]]; then
        check_case 1910,500 1919,500 1919,500 "$name: corners in effect"
    else
        check_case 1910,500 1919,500 1920,500 "$name: no corners"
    fi
}

#            +---------+
#            |    C    |
#  +----+----+---------+
#  | D  |    A    |
#  |    |         +-------+
#  +----+---------+   B   |
#                 +-------+
wine_layout layout1

# One after the other, with other words each time.
start_copy
first=$started
wine "$poke_exe" wait || fail "the first copy did not start"
has_words "first copy" none
start_copy corners
second=$started
ended "first copy, after the second started" "$first"
wine "$poke_exe" wait || fail "the second copy did not start"
still_running "$second" && ok "second copy runs" || fail "second copy is not running"
one_copy_left "one after the other"
has_words "second copy" corners

# Two copies, and A's top-right pixel: C lies only diagonally beyond it.
# One copy carries the pointer onto C and it stays there; two would throw
# it back and forth between A's and C's corners.
start_copy
third=$started
ended "second copy, after the third started" "$second"
wine "$poke_exe" wait || fail "the third copy did not start"
one_copy_left "third copy"
check_case 1915,5 1919,0 1920,-1 "A's top-right corner: diagonal to C"
stays_on_c=yes
for ((i = 0; i < 15; i++)); do
    [[ $(pointer) == 1920,-1 ]] || stays_on_c="no, at $(pointer)"
    sleep 0.1
done
[[ $stays_on_c == yes ]] && ok "the pointer stays on C" || fail "the pointer left C: $stays_on_c"

# Two started at the same instant: the third ends, and one of the two
# runs, with its own words.
start_copy corners
with_corners=$started
start_copy
without=$started
ended "third copy, after two started at once" "$third"
for ((i = 0; i < 100; i++)); do
    still_running "$with_corners" && still_running "$without" || break
    sleep 0.1
done
if still_running "$with_corners" && ! still_running "$without"; then
    ended "the copy without words" "$without"
    corvale_pid=$with_corners
    wine "$poke_exe" wait || true
    has_words "survivor" corners
elif still_running "$without" && ! still_running "$with_corners"; then
    ended "the copy with corners" "$with_corners"
    corvale_pid=$without
    wine "$poke_exe" wait || true
    has_words "survivor" none
else
    fail "two started at once: not exactly one running"
fi
one_copy_left "two at once"

# The survivor still ends with a close request, and exit code 0.
if [[ -n $corvale_pid ]]; then
    stop_corvale
    ((exit_code == 0)) && ok "taskkill: exit code 0" || fail "taskkill: exit code $exit_code"
fi

# A running copy that does not close when asked (stopped, so it takes no
# message) is ended after 5 s, and the new copy runs.
start_copy
hung=$started
wine "$poke_exe" wait || fail "the copy to hang did not start"
kill -STOP "$hung"
start_copy
corvale_pid=$started
ended "a hung copy, after a new one started" "$hung" any
wine "$poke_exe" wait || fail "the copy after the hung one did not start"
has_words "after a hung copy" none
stop_corvale

# Another program that writes its own id and creation time into the record
# is no copy of ours: it is left alone, and the new copy runs.
start_stand_in forger
forger=$started
start_copy corners
corvale_pid=$started
wine "$poke_exe" wait || fail "the copy after a forged record did not start"
has_words "after a forged record" corners
still_running "$forger" && ok "the forger is left alone" || fail "the forger was ended"
stop_corvale

# A record whose id now belongs to another process: that process is left
# alone, and the new copy runs.
start_stand_in stranger
stranger=$started
start_copy corners
corvale_pid=$started
wine "$poke_exe" wait || fail "the copy after a stale record did not start"
has_words "after a stale record" corners
still_running "$stranger" && ok "the process with the stale id is left alone" ||
    fail "the process with the stale id was ended"
stop_corvale

# A program that holds the turn and never gives it up: the new copy says so
# once, after its wait, and ends.
start_stand_in hold-turn
start_copy
corvale_pid=$started
said=$(wine "$poke_exe" message | tr -d '\r' || true)
[[ $said == *"another program has kept it waiting"* ]] && ok "the held turn is told: $said" ||
    fail "no word of the held turn (got '$said')"
wait_for_exit
((exit_code == 1)) && ok "held turn: exit code 1" || fail "held turn: exit code $exit_code"

finish
