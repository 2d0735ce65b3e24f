# Shared by the X11 end-to-end tests: a private test desktop, the pointer
# placed and read in layout coordinates (the primary monitor's top-left at
# 0,0, as the layouts are written), and the real corvale run on it.
# Source it; the caller sets CORVALE to the program under test.

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
desktop="$e2e_dir/../../desktop/desktop"
failures=0
# A developer's own Wayland session must not leak in: corvale refuses to
# start under it.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
corvale_pid=
corvale_out=
started_display=
temp_paths=()

# Whatever a test leaves behind goes when it exits, however it exits.
cleanup() {
    if [[ -n $corvale_pid ]]; then kill -KILL "$corvale_pid" 2>/dev/null || true; fi
    if [[ -n $started_display ]]; then "$desktop" stop "$started_display" || true; fi
    rm -rf "${temp_paths[@]}"
}
trap cleanup EXIT

fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
die() { echo "FAIL $*"; exit 1; }

# Starts Xorg on the first display of :30-:48 that nobody holds, with a
# private state folder, and exports DISPLAY. Another test may win the race
# for a display, so the next one is tried. :49 is never started: the tests
# use it as a display where no server answers.
desktop_up() {
    local n
    CORVALE_DESKTOP_STATE=$(mktemp -d /tmp/corvale-e2e.XXXXXX)
    export CORVALE_DESKTOP_STATE
    temp_paths+=("$CORVALE_DESKTOP_STATE")
    unset DISPLAY
    for ((n = 30; n <= 48; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        if "$desktop" start ":$n" 2>/dev/null; then
            export DISPLAY=":$n"
            started_display=$DISPLAY
            return 0
        fi
    done
    die "no free display in :30-:48 for the test desktop"
}

# Lays out the monitors (a name the desktop script knows, or rectangles)
# and reads the offset from layout to X root coordinates.
use_layout() {
    "$desktop" layout "$DISPLAY" "$1" || die "layout $1"
    read -r DX DY < <("$desktop" origin "$DISPLAY")
}

# Rectangles "L,T,R,B ..." in layout coordinates, shifted to X root ones.
layout_in_root() {
    local r out=() L T R B
    for r in $1; do
        IFS=, read -r L T R B <<<"$r"
        out+=("$((L + DX)),$((T + DY)),$((R + DX)),$((B + DY))")
    done
    echo "${out[*]}"
}

# The pointer is placed as a device moves it (XTEST motion, by the pointer
# helper tests/support/pointer.cpp): corvale sleeps while the pointer rests
# and wakes on device motion, which a warp does not raise. CTest names the
# helper in CORVALE_POINTER; run by hand, the gcc preset's build is used.
pointer_tool() {
    local tool=${CORVALE_POINTER:-$e2e_dir/../../../build/gcc/tests/support/pointer}
    [[ -x $tool ]] || die "no pointer helper at $tool (cmake --build --preset gcc --target pointer)"
    "$tool" "$@"
}

place() { pointer_tool place $(($1 + DX)) $(($2 + DY)); }

pointer() {
    local x y
    IFS=, read -r x y < <(pointer_tool read)
    echo "$((x - DX)),$((y - DY))"
}

# Waits up to 2 s for the pointer to reach X,Y.
pointer_reaches() {
    local want=$1 i
    for ((i = 0; i < 40; i++)); do
        [[ $(pointer) == "$want" ]] && return 0
        sleep 0.05
    done
    return 1
}

# Long enough for corvale to sample a position at least twice.
wait_ticks() { sleep 0.3; }

# One crossing case: the pointer is placed at FROM, corvale samples it,
# then it is placed at AT; it must end up at WANT (AT itself: it stays).
# Coordinates are "X,Y" in layout coordinates.
check_case() {
    local from=$1 at=$2 want=$3 what=$4
    place "${from%,*}" "${from#*,}"
    wait_ticks
    place "${at%,*}" "${at#*,}"
    if [[ $want == "$at" ]]; then
        sleep 0.5
        [[ $(pointer) == "$want" ]] && ok "$what" || fail "$what: pointer at $(pointer), want it to stay at $want"
    else
        pointer_reaches "$want" && ok "$what" || fail "$what: pointer at $(pointer), want $want"
    fi
}

# Runs the cases read from stdin, one a line: FROM AT WANT description.
# Blank lines and lines starting with # are skipped.
check_cases() {
    local from at want what
    while read -r from at want what; do
        [[ -z $from || $from == \#* ]] && continue
        check_case "$from" "$at" "$want" "$what"
    done
}

# Starts corvale with these arguments on the desktop, its output kept.
corvale_start() {
    # A resting spot in the middle of the primary, so the first ticks move
    # nothing before the test begins.
    place 900 500
    corvale_out=$(mktemp -d /tmp/corvale-e2e-out.XXXXXX)
    temp_paths+=("$corvale_out")
    "$CORVALE" "$@" >"$corvale_out/stdout" 2>"$corvale_out/stderr" &
    corvale_pid=$!
    wait_ticks
    kill -0 "$corvale_pid" 2>/dev/null || die "corvale $* did not keep running: $(cat "$corvale_out/stderr")"
}

# Ends corvale with SIGTERM: it must exit 0 having printed nothing.
corvale_stop() {
    local status=0
    kill -TERM "$corvale_pid"
    wait "$corvale_pid" || status=$?
    corvale_pid=
    [[ $status == 0 ]] || fail "corvale ended by SIGTERM exited $status, want 0"
    [[ ! -s $corvale_out/stdout && ! -s $corvale_out/stderr ]] ||
        fail "corvale printed: $(cat "$corvale_out/stdout" "$corvale_out/stderr")"
}

finish() {
    ((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
    echo "all passed"
}
