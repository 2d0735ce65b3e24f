#!/usr/bin/env bash
# The GNOME test desktop itself, without Corvale: the shell comes up, a
# layout is applied, the pointer is warped, moved as a mouse and read,
# and the shell traps it where Corvale is needed: pushed right from a
# corner whose neighbour touches only diagonally, it stays.
#
#   selftest.sh FLAVOUR        (one of tests/desktop/gnome/flavours)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/shell.sh"

gnome_up "$1"
echo "# GNOME Shell $GNOME_VERSION ($1)"
[[ $(drive eval 'global.context.unsafe_mode') == true ]] && ok "Eval answers: unsafe mode on" ||
    fail "unsafe mode is off"

#             +---------+
#             |    B    |+---------+
#             |         ||    C    |
#  +----------+--------*++---------+
#  |        A          |        * = A's top-right pixel: C touches it
#  |                   |            only diagonally
#  +-------------------+
diag=$("$(dirname "${BASH_SOURCE[0]}")/../desktop" named diagonal)
gnome_layout $diag && ok "layout applied: $(drive monitors)" || fail "layout not applied"
[[ $(drive monitors) == "$diag" ]] || fail "the shell shows $(drive monitors), want $diag"

warp 1000 1500 && [[ $(pointer) == 1000,1500 ]] && ok "warp" || fail "warp: pointer at $(pointer)"
nudge 7 -3
pointer_reaches 1007,1497 1 && ok "relative motion as a mouse, unaccelerated" ||
    fail "nudge 7,-3 from 1000,1500: pointer at $(pointer)"

echo "# the shell alone: pushes at the diagonal corner"
stuck=0
for ((i = 0; i < 20; i++)); do
    place_at 1919,1024 1900,1040 || { fail "placing at the corner"; break; }
    nudge 4 0
    sleep 0.2
    [[ $(pointer) == 1919,1024 ]] && stuck=$((stuck + 1))
done
((stuck == 20)) && ok "20 of 20 pushes right from A's top-right pixel stayed put" ||
    fail "only $stuck of 20 pushes right from A's top-right pixel stayed put"
place_at 1919,1000 1900,1000 && nudge 4 0 && pointer_reaches 1923,1000 1 &&
    ok "mid-edge: the shell itself carries B's right edge onto C" ||
    fail "mid-edge B to C: pointer at $(pointer)"
finish
