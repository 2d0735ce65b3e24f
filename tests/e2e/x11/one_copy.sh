#!/usr/bin/env bash
# One corvale per display, the newest: a copy started while another runs
# takes the display over, and the older one ends with exit status 0. Two
# started at the same instant leave exactly one. The words of the copy
# left are the ones in effect, and the pointer settles at a diagonal
# corner. A SelectionClear that another client sends ends nothing. Layout
# 1 (see crossing.sh), layout coordinates.
#
#   one_copy.sh CORVALE STAND_IN_COPY
set -euo pipefail
CORVALE=$1 STAND_IN=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

scratch_dir scratch

desktop_up
use_layout layout1
place 900 500

# start_copy NAME WORDS...: starts a copy in the background, without
# waiting. Copies still running when the test ends are killed by cleanup.
declare -A pid_of
start_copy() {
    local name=$1
    shift
    "$CORVALE" "$@" >"$scratch/$name.out" 2>&1 &
    pid_of[$name]=$!
}

running() { still_running "${pid_of[$1]}"; }

# Waits up to 10 s (a busy machine) for a copy to end; it must have exited
# 0, printing nothing.
ended_cleanly() {
    local name=$1 what=$2 i status=0
    for ((i = 0; i < 200; i++)); do running "$name" || break; sleep 0.05; done
    if running "$name"; then
        fail "$what: the $name copy still runs"
        return
    fi
    wait "${pid_of[$name]}" || status=$?
    [[ $status == 0 && ! -s $scratch/$name.out ]] && ok "$what: the $name copy ended, exit $status" ||
        fail "$what: the $name copy exit $status, printed [$(cat "$scratch/$name.out")]"
}

stopped_cleanly() {
    local name=$1 what=$2 status=0
    kill -TERM "${pid_of[$name]}"
    wait "${pid_of[$name]}" || status=$?
    [[ $status == 0 ]] && ok "$what: the $name copy ended by SIGTERM, exit 0" ||
        fail "$what: the $name copy ended by SIGTERM with exit $status"
}

# The words of the copy left decide the mid-edge case; the diagonal corner
# is crossed either way, and the pointer must then stay where it landed.
words_in_effect() {
    local words=$1 what=$2 i
    if [[ $words == corners ]]; then
        check_case 1915,500 1919,500 1919,500 "$what: corners in effect, mid-edge stays"
    else
        check_case 1915,600 1919,600 1920,600 "$what: no corners, mid-edge crosses to B"
    fi
    check_case 1915,3 1919,0 1920,-1 "$what: A's top-right corner, diagonally to C"
    for ((i = 0; i < 10; i++)); do
        [[ $(pointer) == 1920,-1 ]] || break
        sleep 0.05
    done
    [[ $(pointer) == 1920,-1 ]] && ok "$what: the pointer settles on C" ||
        fail "$what: the pointer left 1920,-1 for $(pointer)"
    place 900 500
}

# The words a copy is started with: "corners" for the corners copy.
words() { [[ $1 == corners ]] && echo corners || true; }

echo "# one after the other: the newest takes over"
for order in "plain corners" "corners plain"; do
    read -r first second <<<"$order"
    start_copy first $(words "$first")
    # The first must hold the display before the second starts, or the
    # second could take it first and then be the one to give way.
    corvale_holds_display "${pid_of[first]}" ||
        die "the first copy did not take the display: $(cat "$scratch/first.out")"
    start_copy second $(words "$second")
    ended_cleanly first "$first, then $second"
    running second && ok "$first, then $second: the second copy runs" ||
        fail "$first, then $second: the second copy ended: $(cat "$scratch/second.out")"
    corvale_pid=${pid_of[second]}  # whose wake-ups the crossing cases wait for
    words_in_effect "$second" "$first, then $second"
    stopped_cleanly second "$first, then $second"
    corvale_pid=
done

echo "# two at the same instant: exactly one is left"
for round in 1 2 3 4; do
    start_copy plain
    start_copy corners corners
    # One of the two ends as soon as the other takes the display over
    # (within 20 s, however busy the machine).
    for ((i = 0; i < 400; i++)); do
        running plain && running corners || break
        sleep 0.05
    done
    if running plain && running corners; then
        fail "round $round: both copies still run"
        kill -TERM "${pid_of[plain]}" "${pid_of[corners]}"
        wait "${pid_of[plain]}" "${pid_of[corners]}" || true
        continue
    fi
    if running plain; then left=plain gone=corners; else left=corners gone=plain; fi
    running "$left" || { fail "round $round: neither copy runs"; continue; }
    ended_cleanly "$gone" "round $round"
    corvale_pid=${pid_of[$left]}
    words_in_effect "$left" "round $round, the $left copy left"
    stopped_cleanly "$left" "round $round"
    corvale_pid=
done

echo "# a SelectionClear another client sends is no takeover"
start_copy forged corners
wait_ticks
running forged || die "the copy did not keep running: $(cat "$scratch/forged.out")"
"$STAND_IN" clear >"$scratch/clear.out" 2>&1 || die "the clear was not sent: $(cat "$scratch/clear.out")"
for ((i = 0; i < 20; i++)); do running forged || break; sleep 0.05; done
running forged && ok "a sent SelectionClear: the copy keeps running" ||
    fail "a sent SelectionClear ended the copy"
corvale_pid=${pid_of[forged]}
words_in_effect corners "after a sent SelectionClear"
stopped_cleanly forged "after a sent SelectionClear"
corvale_pid=
finish
