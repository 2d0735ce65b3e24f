#!/usr/bin/env bash
# A push made while the extension waits for the answer to the one before
# is kept and judged once that answer came, not dropped. The stand-in
# child (standin-child, mode "slow") answers every push 0.6 s late; the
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
diag="0,1024,1920,2104 640,0,1920,1024 1920,124,3520,1024"

corvale_up_standin
layout $diag
# The stand-in reads its mode when it starts: a settings change starts it
# again at once.
before=$(standin_pid)
echo slow >"$standin_dir/mode"
corvale_set poll 101
for ((i = 0; i < 50; i++)); do
    [[ -n $(standin_pid) && $(standin_pid) != "$before" ]] && break
    sleep 0.1
done
[[ $(standin_pid) != "$before" ]] || die "the stand-in did not start again in slow mode"
sleep 0.3

# in_file FILE LINE [SECONDS]: waits for LINE in the stand-in's FILE.
in_file() {
    local i
    for ((i = 0; i < ${3:-2} * 20; i++)); do
        grep -qxF "$2" "$standin_dir/$1" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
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
    rm -f "$standin_dir/asked" "$standin_dir/answered"
    place_at "$first" "$(spot_for "$first" "$push1")" || { fail "$what: could not put the pointer on $first"; continue; }
    nudge "${push1%,*}" "${push1#*,}"
    asked="hit ${first%,*} ${first#*,} $((${push1%,*} > 0 ? 1 : ${push1%,*} < 0 ? -1 : 0)) $((${push1#*,} > 0 ? 1 : ${push1#*,} < 0 ? -1 : 0))"
    in_file asked "$asked" || { fail "$what: the first push was not asked ($(cat "$standin_dir/asked" 2>/dev/null))"; continue; }
    place_at "$second" "$(spot_for "$second" "$push2")" || { fail "$what: could not put the pointer on $second"; continue; }
    nudge "${push2%,*}" "${push2#*,}"
    # The second push must have come while the first answer was on its way.
    if grep -qxF "$asked" "$standin_dir/answered" 2>/dev/null; then
        fail "$what: the first answer came before the second push: this machine was too slow to test it"
        continue
    fi
    pointer_reaches "$want" 3 && ok "$what: the second push, made while the first was answered, is carried to $want" ||
        fail "$what: pointer at $(pointer), want $want"
done <<<"$cases"
no_child_faults
finish
