#!/usr/bin/env bash
# The switch Scale on a real headless GNOME Shell, with a 4K monitor beside
# a 1080p one, tops aligned: a crossing of the seam, a slow push or a fast
# 40-pixel step, keeps its row by default and lands at the row mapped in
# proportion with the switch on, within a pixel (the pointer held by a
# barrier stands a hair short of the line). Stage pixels.
#
#   scale.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

#  +---------+----+      A 3840x2160 at 0,0; B 1920x1080 at 3840,0.
#  |         | B  |      Right from A's row s lands on B's row s / 2;
#  |    A    +----+      left from B's row t on A's row 2t.
#  |         |
#  +---------+
uhd=$("$desktop" named uhd1080)
gnome_monitors=(--virtual-monitor 3840x2160 --virtual-monitor 1920x1080)

# holds_within SECONDS CHECK ARG: CHECK ARG holds, looked at every 10 ms.
holds_within() {
    local i
    for ((i = 0; i < $1 * 100; i++)); do
        "$2" "$3" && return 0
        sleep 0.01
    done
    return 1
}

# lands_near WANT WHAT: the pointer comes to stand within a pixel of WANT.
near() {
    local at x y
    at=$(pointer)
    x=${at%,*} y=${at#*,}
    ((x >= ${1%,*} - 1 && x <= ${1%,*} + 1 && y >= ${1#*,} - 1 && y <= ${1#*,} + 1))
}
lands_near() { timed_wait "pointer near $1" holds_within 10 near "$1" && ok "$2" || fail "$2: pointer at $(pointer), want $1 +-1"; }

# move_on_from X,Y: from a landing on B's left column, motions of 3 pixels
# right leave the column within two: the landing's pixel lies on the line
# of A's barrier, which may stop the first and is then let through.
left_column() { [[ ${1%,*} != "$(pointer | cut -d, -f1)" ]]; }
move_on_from() {
    nudge 3 0
    if ! timed_wait "pointer leaves $1" holds_within 5 left_column "$1"; then
        nudge 3 0
        timed_wait "pointer leaves $1 at the second motion" holds_within 5 left_column "$1" ||
            { fail "the pointer did not move on from the landing at $1: at $(pointer)"; return; }
    fi
    ok "moved on right from the landing at $1"
}

# One case: the pointer walks onto AT from SPOT, then moves
# by DX as a mouse, one motion; it must come to stand near WANT.
crossing_case() {
    local at=$1 spot=$2 dx=$3 want=$4 what=$5
    place_at "$at" "$spot" || { fail "$what: could not put the pointer on $at"; return; }
    nudge "$dx" 0
    lands_near "$want" "$what"
}

# Ten rows each way, away from the corners and the top bar, and B's rows
# away from where the pushes from A land: a push right beside a landing
# soon after it is held there, so the pointer is not thrown straight back.
# Slow: from the seam's own column, a push of 4 pixels. Fast: from 30
# pixels before the seam, a step of 40. MAPPED: 1 with the switch on.
crossings() {
    local mapped=$1 k s t right left
    for ((k = 0; k < 10; k++)); do
        s=$((100 + 200 * k)) t=$((75 + 100 * k))
        # Each case starts on the monitor where the one before ended: with
        # the switch on, no test's own warp crosses the seam's barriers. B's
        # left column is walked onto along it: a motion that ends on a
        # barrier is a push already.
        if ((mapped)); then
            right=(3840,$((s / 2)) 3840,$((s / 2))) left=(3839,$((2 * t)) 3839,$((2 * t)))
        elif ((s < 1080)); then
            right=(3843,$s 3850,$s) left=(3836,$t 3830,$t)
        else
            right=(3839,$s 3839,$s) left=(3836,$t 3830,$t)
        fi
        crossing_case 3839,$s 3829,$s 4 "${right[0]}" "A row $s, a slow push right"
        crossing_case 3840,$t 3840,$((t + 10)) -4 "${left[0]}" "B row $t, a slow push left"
        crossing_case 3810,$s 3800,$s 40 "${right[1]}" "A row $s, a 40-px step right"
        # From the landing on B's left column the pointer first moves on
        # right as a hand would: GNOME 43's warp travels like a motion, and
        # from the line itself would meet A's barrier.
        ((mapped)) && move_on_from "${right[1]}"
        crossing_case 3870,$t 3880,$t -40 "${left[1]}" "B row $t, a 40-px step left"
    done
}

corvale_up
layout $uhd
echo "# without the switch: every crossing keeps its row"
crossings 0

echo "# with the switch: every crossing lands at the mapped row"
corvale_set scale true
child_words_become "scale poll 100" || fail "child words with scale: $(child_words)"
corvale_ready || fail "scale: the extension is not ready"
crossings 1

echo "# the switch off again"
corvale_set scale false
child_words_become "poll 100" || fail "child words without scale: $(child_words)"
corvale_ready || fail "scale off: the extension is not ready"
crossing_case 3839,1100 3829,1100 4 3839,1100 "A row 1100, a slow push right: stays"
crossing_case 3840,500 3850,500 -4 3836,500 "B row 500, a slow push left: keeps its row"
no_child_faults
finish
