#!/usr/bin/env bash
# The word scale on the test desktop: a 4K monitor beside a 1080p one, tops
# aligned. A crossing of the seam by relative motion, as a mouse makes it,
# lands at the place in proportion along the seam (A's row s on B's row
# s/2, B's row t on A's row 2t), within a pixel: slowly, one pixel a step
# onto the seam and over it, or fast, in one 40-pixel step over it. Without
# the word the same crossings keep their row. With poll 100000 no tick
# comes from the timer during a case, so a landing can only come from the
# barriers along the seam. Layout coordinates.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# cross_case AT DX,DY STEPS WANT what: the pointer is put on AT (absolute
# motion, which passes barriers), then moved by DX,DY as a mouse moves it,
# STEPS times; it must end up within a pixel of WANT, or stay where the
# steps left it (WANT "stays").
cross_case() {
    local at=$1 by=$2 steps want what i
    read -r steps want what <<<"$3"
    place "${at%,*}" "${at#*,}"
    sleep "$case_settle"
    for ((i = 0; i < steps; i++)); do nudge "${by%,*}" "${by#*,}"; done
    if [[ $want == stays ]]; then
        local end
        end=$(pointer)
        sleep "$case_stay"
        [[ $(pointer) == "$end" ]] && ok "$what" || fail "$what: pointer moved on to $(pointer) from $end"
        return
    fi
    pointer_near "$want" && ok "$what" || fail "$what: pointer at $(pointer), want $want +-1"
}

# Waits (up to case_reach seconds) for the pointer within a pixel of X,Y.
pointer_near() {
    local want=$1 x y i
    for ((i = 0; i < case_reach * 20; i++)); do
        IFS=, read -r x y < <(pointer)
        ((${x} - ${want%,*} <= 1 && ${want%,*} - ${x} <= 1 && ${y} - ${want#*,} <= 1 &&
            ${want#*,} - ${y} <= 1)) && return 0
        sleep 0.05
    done
    return 1
}

# Waits (up to about 10 s; a corvale under valgrind starts slowly) for the
# barriers along the seam: slow pushes over it from A's row ROW (100 by
# default) until one lands at WANT (B's row 50).
seam_barriers_up() {
    local row=${1:-100} want=${2:-3840,50} i
    for ((i = 0; i < 20; i++)); do
        place 3838 "$row"
        sleep 0.2
        nudge 1 0
        nudge 1 0
        pointer_near "$want" && return 0
    done
    return 1
}

desktop_up
use_layout uhd1080

#  +---------+----+
#  |         | B  |     A 0,0-3840,2160, B 3840,0-5760,1080
#  |    A    +----+     a crossing from A's row s lands on B's row s/2,
#  |         |          one from B's row t on A's row 2t
#  +---------+
echo "# uhd1080 with scale: carried by the push, with no tick from the timer"
corvale_start scale poll 100000
seam_barriers_up && ok "barriers up along the seam" || fail "no barrier along the seam: pointer at $(pointer)"
cross_case_table() { cross_case "$1" "$2" "$3 $4"; }
check_cases cross_case_table <<'CASES'
3837,10    1,0    3 3840,5      slow from A's row 10: B's row 5
3837,240   1,0    3 3840,120    slow from A's row 240: B's row 120
3837,480   1,0    3 3840,240    slow from A's row 480: B's row 240
3837,720   1,0    3 3840,360    slow from A's row 720: B's row 360
3837,1000  1,0    3 3840,500    slow from A's row 1000: B's row 500
3837,1079  1,0    3 3840,539    slow from A's row 1079, the last beside B: B's row 539
3837,1080  1,0    3 3840,540    slow from A's row 1080, the first below B: B's row 540
3837,1500  1,0    3 3840,750    slow from A's row 1500: B's row 750
3837,1900  1,0    3 3840,950    slow from A's row 1900: B's row 950
3837,2150  1,0    3 3840,1075   slow from A's row 2150: B's row 1075
3820,10    40,0   1 3840,5      fast from A's row 10: B's row 5
3820,240   40,0   1 3840,120    fast from A's row 240: B's row 120
3820,480   40,0   1 3840,240    fast from A's row 480: B's row 240
3820,720   40,0   1 3840,360    fast from A's row 720: B's row 360
3820,1000  40,0   1 3840,500    fast from A's row 1000: B's row 500
3820,1079  40,0   1 3840,539    fast from A's row 1079: B's row 539
3820,1080  40,0   1 3840,540    fast from A's row 1080: B's row 540
3820,1500  40,0   1 3840,750    fast from A's row 1500: B's row 750
3820,1900  40,0   1 3840,950    fast from A's row 1900: B's row 950
3820,2150  40,0   1 3840,1075   fast from A's row 2150: B's row 1075
3842,5     -1,0   3 3839,10     slow back from B's row 5: A's row 10
3842,300   -1,0   3 3839,600    slow back from B's row 300: A's row 600
3842,700   -1,0   3 3839,1400   slow back from B's row 700: A's row 1400
3842,1070  -1,0   3 3839,2140   slow back from B's row 1070: A's row 2140
3860,5     -40,0  1 3839,10     fast back from B's row 5: A's row 10
3860,300   -40,0  1 3839,600    fast back from B's row 300: A's row 600
3860,700   -40,0  1 3839,1400   fast back from B's row 700: A's row 1400
3860,1070  -40,0  1 3839,2140   fast back from B's row 1070: A's row 2140
CASES
corvale_stop

# Absolute motion (a tablet's, a remote desktop's) passes the barriers, and
# the ticks see its jumps: the pointer stays where it was put, on the far
# side of the seam too.
echo "# uhd1080 with scale, ticking: jumps by absolute motion"
corvale_start scale
check_cases <<'CASES'
3000,500   4000,300   4000,300   a jump over the seam from A to B stays where it went
4500,900   3000,100   3000,100   a jump over the seam from B to A stays where it went
CASES
corvale_stop

echo "# uhd1080 with scale corners: only the corner bands are carried"
corvale_start scale corners poll 100000
seam_barriers_up 2159 3840,1079 && ok "barriers up at A's bottom-right corner" ||
    fail "no barrier at A's bottom-right corner: pointer at $(pointer)"
check_cases cross_case_table <<'CASES'
3837,2159  1,0    3 3840,1079   slow from A's last row, its bottom-right corner: B's last row
3837,500   1,0    3 3840,500    slow from A's row 500, no corner: straight across, as the desktop lets it
3820,500   40,0   1 3860,500    fast from A's row 500: straight across
3842,700   -1,0   3 3839,700    slow back from B's row 700: straight across
3837,1500  1,0    3 stays       slow from A's row 1500, below B, no corner: held at A's right side
CASES
corvale_stop

echo "# the same crossings without the word: they keep their row"
corvale_start poll 100000
check_cases cross_case_table <<'CASES'
3837,240   1,0    3 3840,240    slow from A's row 240: B's row 240
3837,1000  1,0    3 3840,1000   slow from A's row 1000: B's row 1000
3820,240   40,0   1 3860,240    fast from A's row 240: B's row 240
3820,1000  40,0   1 3860,1000   fast from A's row 1000: B's row 1000
3837,1500  1,0    3 stays       slow from A's row 1500, below B: held at A's right side
3820,1500  40,0   1 stays       fast from A's row 1500, below B: held at A's right side
3842,300   -1,0   3 3839,300    slow back from B's row 300: A's row 300
3860,700   -40,0  1 3820,700    fast back from B's row 700: A's row 700
CASES
corvale_stop
finish
