#!/usr/bin/env bash
# Monitors changed while the shell runs: the new layout is honoured at the
# very next push, and the barriers of the old one are gone (a barrier left
# behind would stop the pointer in the middle of a monitor).
#
#   monitors.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The layouts, with their pictures, are in tests/support/layouts.txt.
diag=$("$desktop" named diagonal)
row=$("$desktop" named stairs)
pair=$("$desktop" named stairs2)

corvale_up
layout $diag
echo "# the diagonal layout"
push_cases <<'CASES'
1919,1024  4,0   1920,1023  A top-right, pushed right: diagonally onto C
1920,124   0,-4  1919,123   C top-left, pushed up: diagonally onto B
CASES

echo "# changed to a row"
layout $row
push_cases <<'CASES'
1920,1023  0,4   1919,1024  B bottom-left, pushed down: diagonally onto A
3200,899   0,4   3199,900   C bottom-left, pushed down: diagonally onto B
1920,130   0,-10 1920,120   inside B where C's top-left was: no barrier left
645,1023   -10,0 635,1023   inside A where B's bottom-left was: no barrier left
3199,0     0,-4  3200,1     B top-right, pushed up: sideways onto C, one row down
CASES

echo "# C switched off"
layout $pair
push_cases <<'CASES'
1920,1023  0,4   1919,1024  B bottom-left, pushed down: still onto A
3199,0     4,0   3199,0     B top-right: nothing beyond now, stays
3199,1023  4,0   3199,1023  B bottom-right: stays
CASES

echo "# back to the diagonal layout"
layout $diag
push_cases <<'CASES'
1919,1024  4,0   1920,1023  A top-right, pushed right: diagonally onto C again
CASES
no_child_faults
finish
