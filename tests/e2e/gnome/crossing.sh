#!/usr/bin/env bash
# The Corvale extension and its child on a real headless GNOME Shell: the
# pointer walks onto an edge or corner pixel as a mouse moves, then is
# pushed outward. At live corners (the neighbour touches only diagonally,
# or not straight beyond the push) it must land on the neighbour where the
# edge decision says; at dead edges it stays; where a monitor lies
# straight beyond, the shell carries it across by itself. Then the same
# live corners in corners mode. Stage pixels, the union's top-left 0,0.
# Up to the first carried pushes the shell's log holds nothing of ours.
#
#   crossing.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Each row: AT (the pixel the pointer walks onto), PUSH (DX,DY), WANT.
#             +---------+
#             |    B    |+---------+
#             |         ||    C    |
#  +----------+--------*++---------+
#  |        A          |        * = A's top-right pixel: C touches it
#  |                   |            only diagonally
#  +-------------------+
diag=$("$desktop" named diagonal)
live_corners='
1919,1024  4,0   1920,1023  A top-right, pushed right: diagonally onto C
1920,1023  0,4   1919,1024  C bottom-left, pushed down: diagonally onto A
640,1023   -4,0  639,1024   B bottom-left, pushed left: diagonally onto A
1920,124   0,-4  1919,123   C top-left, pushed up: diagonally onto B
'
dead_edges='
1919,1500  4,0   1919,1500  A right edge: nothing beyond, stays
300,1024   0,-4  300,1024   A top edge left of B: nothing above, stays
639,1024   0,-4  639,1024   A top row just left of B: nothing straight above, stays
0,1024     -4,0  0,1024     A top-left: nothing anywhere beyond, stays
1919,0     4,0   1919,0     B top-right: C starts lower, stays
1919,50    4,0   1919,50    B right edge above C: stays
'
by_the_shell='
1919,1000  4,0   1923,1000  B right edge beside C: the shell carries it over
1000,1024  0,-4  1000,1020  A top edge below B: the shell carries it up
1919,1024  0,-4  1919,1020  A top-right, pushed up: B is straight above
1920,1023  -4,0  1916,1023  C bottom-left, pushed left: B is straight beside
'

corvale_up
echo "# gnome-extensions info: state $(extension_state)"
layout $diag
echo "# the diagonal layout: live corners"
push_cases <<<"$live_corners"
# From the shell's start to its first carried pushes, nothing of ours in
# its log.
no_complaints "start-up"
echo "# dead edges"
push_cases <<<"$dead_edges"
echo "# crossings the shell makes itself"
push_cases <<<"$by_the_shell"

echo "# corners mode: the live corners still carry, the dead edges still hold"
corvale_set corners true
child_words_become "corners poll 100" || fail "child words in corners mode: $(child_words)"
corvale_ready || fail "corners mode: the extension is not ready"
push_cases <<<"$live_corners"
push_cases <<<"$(head -n 3 <<<"$dead_edges")"
no_child_faults
finish
