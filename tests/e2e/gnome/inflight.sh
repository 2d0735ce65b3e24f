#!/usr/bin/env bash
# A push made while the extension waits for the answer to the one before
# is kept and judged once that answer came, not dropped. The stand-in
# child (standin-child, mode "slow") answers every push 0.7 s late; the
# pointer is pushed at one live corner, then walks to another and is
# pushed there before the first answer came. The first answer, a move
# for a corner the pointer has left, is not made; the second push is
# carried.
#
#   inflight.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

#             +---------+
#             |    B    |+---------+
#             |         ||    C    |
#  +----------+--------*++---------+
#  |        A          |
#  +-------------------+
diag=$("$desktop" named diagonal)

corvale_up_standin
layout $diag
# The stand-in reads its mode when it starts: a settings change starts it
# again at once.
before=$(standin_pid)
echo slow >"$standin_dir/mode"
corvale_set poll 101
for ((i = 0; i < 200; i++)); do
    [[ -n $(standin_pid) && $(standin_pid) != "$before" ]] && break
    sleep 0.1
done
[[ $(standin_pid) != "$before" ]] || die "the stand-in did not start again in slow mode"
corvale_ready || die "the extension is not ready"

# answered_at LINE: when the stand-in answered that push (its
# $EPOCHREALTIME), once it has; waits up to 10 s.
answered_at() {
    local i at request
    for ((i = 0; i < 200; i++)); do
        while read -r at request; do
            [[ $request == "$1" ]] && { echo "$at"; return 0; }
        done 2>/dev/null <"$standin_dir/answered"
        sleep 0.05
    done
    return 1
}
sign() { echo $(($1 > 0 ? 1 : $1 < 0 ? -1 : 0)); }

# in_flight FIRST PUSH1 SECOND PUSH2: pushes at FIRST, walks to SECOND and
# pushes there; true when the stand-in was asked the first push and
# answered it only after the second push had reached the shell.
in_flight() {
    local first=$1 push1=$2 second=$3 push2=$4 asked pushed answered
    rm -f "$standin_dir/asked" "$standin_dir/answered"
    place_at "$first" "$(spot_for "$first" "$push1")" || return 1
    nudge "${push1%,*}" "${push1#*,}"
    place_at "$second" "$(spot_for "$second" "$push2")" || return 1
    nudge "${push2%,*}" "${push2#*,}"
    pushed=${EPOCHREALTIME/./}
    # The cursor shows (1): no program hides it here.
    asked="hit ${first%,*} ${first#*,} $(sign "${push1%,*}") $(sign "${push1#*,}") 1"
    answered=$(answered_at "$asked") || { echo "# the first push was never answered" >&2; return 1; }
    ((${answered/./} > pushed)) || { echo "# the first answer came before the second push" >&2; return 1; }
}

# Each row: FIRST (a live corner, pushed by PUSH1, its answer held back),
# then SECOND (another live corner, pushed by PUSH2), WANT where the
# second push carries the pointer.
cases='
1920,124  0,-4  640,1023  -4,0  639,1024   C top-left pushed up, then B bottom-left pushed left
640,1023  -4,0  1920,1023 0,4   1919,1024  B bottom-left pushed left, then C bottom-left pushed down
'
while read -r first push1 second push2 want what; do
    [[ -z $first ]] && continue
    # A loaded machine may take longer than the slow answer to walk to the
    # second corner: the case is made again, up to five times, until the
    # second push came while the first answer was on its way.
    for ((try = 1; try <= 5; try++)); do
        in_flight "$first" "$push1" "$second" "$push2" && break
        echo "# $what: try $try did not push in time, again" >&2
        corvale_ready || true
    done
    if ((try > 5)); then
        fail "$what: in five tries the second push never came while the first answer was on its way"
        continue
    fi
    pointer_reaches "$want" 10 &&
        ok "$what: the second push, made while the first was answered, is carried to $want (try $try)" ||
        fail "$what: pointer at $(pointer), want $want"
    corvale_ready || fail "$what: the extension is not ready afterwards"
done <<<"$cases"
no_child_faults
finish
