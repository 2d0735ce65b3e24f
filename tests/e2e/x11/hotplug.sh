#!/usr/bin/env bash
# Monitors moved, added and removed while corvale runs: the next crossing
# follows the new layout. Named layouts: tests/support/layouts.txt; layout
# coordinates.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# layout1 with B raised to A's top, and layout2 with R unplugged.
b_raised="0,0,1920,1080 1920,0,3200,1024 1920,-1080,3840,0 -1280,0,0,1080"
r_removed="0,0,1920,1080 -1920,0,0,1080"

desktop_up
use_layout layout1
corvale_start

check_case 1915,100 1919,100 1919,100 "layout1, A's right edge above B: stays"
check_case 900,5 900,0 900,0 "layout1, A's top edge: nothing above, stays"

use_layout "$b_raised"
check_case 1915,100 1919,100 1920,100 "B moved up to A's top: the same edge now crosses to B"

use_layout layout1e
check_case 900,5 900,0 900,-1 "E plugged in above A: A's top edge crosses to E"
check_case 1915,100 1919,100 1919,100 "B back in its place: A's right edge above B stays again"

# A stale table would warp to a pixel off every monitor, and the server
# would pull the pointer back onto A one row down: a sideways corner
# target shows it.
use_layout layout2
check_case 1915,0 1919,0 1920,1 "layout2 (origin moved): A's top-right corner goes sideways to R"

use_layout "$r_removed"
check_case 1915,0 1919,0 1919,0 "R unplugged: A's top-right corner stays"

corvale_stop
finish
