#!/usr/bin/env bash
# Monitors defined by the user (xrandr --setmonitor) added and deleted
# while corvale runs, awake or asleep, and a desktop of 36 monitors: 16
# outputs, 20 of them user-defined. Layout coordinates.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# xrandr --setmonitor NAME L,T,R,B OUTPUT: a monitor of that rectangle
# (layout coordinates), holding OUTPUT or "none".
set_monitor() {
    local L T R B
    IFS=, read -r L T R B <<<"$2"
    xrandr --setmonitor "$1" "$((R - L))/100x$((B - T))/100+$((L + DX))+$((T + DY))" "$3" ||
        die "xrandr --setmonitor $1"
}
delete_monitor() { xrandr --delmonitor "$1" || die "xrandr --delmonitor $1"; }

desktop_up

#  +-------------------+        A, one wide output, split by the user into
#  |   left  |  right  |        left and right. left's bottom-right corner
#  +---------*---------+        touches B diagonally.
#            |    B    |
#            +---------+
echo "# one wide output split in two by the user"
use_layout "0,0,3840,1080 1920,1080,3840,2160"
corvale_start
split() {
    set_monitor left 0,0,1920,1080 DUMMY0
    set_monitor right 1920,0,3840,1080 none
}
unsplit() { delete_monitor left; delete_monitor right; }

check_case 1915,1075 1919,1079 1919,1079 "not split: A's bottom row, nothing below, stays"
place 900 500  # corvale is awake
split
check_case 1915,1075 1919,1079 1920,1080 "split while awake: left's bottom-right corner goes to B"
place 900 500
corvale_falls_asleep || fail "corvale never fell asleep"
unsplit
check_case 1915,1075 1919,1079 1919,1079 "split deleted while asleep: A's bottom row stays again"
place 900 500
corvale_falls_asleep || fail "corvale never fell asleep"
split
check_case 1915,1075 1919,1079 1920,1080 "split again while asleep: to B"
unsplit
corvale_stop

# 16 outputs of 600x400 in a row; the user splits DUMMY1 to DUMMY10 into
# halves (monitors of no output, over the output's own monitor), which
# makes 36. RandR lists the primary first, then the user's monitors, so
# DUMMY12 to DUMMY15 come last.
echo "# 36 monitors"
rects=()
for ((i = 0; i < 16; i++)); do rects+=("$((600 * i)),0,$((600 * i + 600)),400"); done
use_layout "${rects[*]}"
for ((i = 1; i <= 10; i++)); do
    set_monitor "half${i}a" "$((600 * i)),0,$((600 * i + 300)),400" none
    set_monitor "half${i}b" "$((600 * i + 300)),0,$((600 * i + 600)),400" none
done
count=$(xrandr --listmonitors | sed -n 's/^Monitors: //p')
[[ $count == 36 ]] || die "the desktop lists $count monitors, want 36"
corvale_start
check_cases <<'CASES'
895,200    899,200    900,200    half1a's right edge: across to half1b, a user-defined monitor
6295,200   6299,200   6300,200   half10a to half10b
8395,200   8399,200   8400,200   DUMMY13's right edge (34th listed): across to DUMMY14 (35th)
8995,200   8999,200   9000,200   DUMMY14's right edge: across to DUMMY15 (36th, the last)
9005,200   9000,200   8999,200   DUMMY15's left edge: back to DUMMY14
9595,200   9599,200   9599,200   DUMMY15's right edge, the desktop's outer edge: stays
CASES
corvale_stop
finish
