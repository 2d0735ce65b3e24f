# The one harness for everything that runs on a real desktop: the tests,
# the demo, the soak and the measurements. Source it; it gives
#
#   build_if_missing PRESET TARGET PATH   build PATH with that preset if absent
#   desktop_up                            a private test desktop on a free
#                                         display, exported as DISPLAY and
#                                         stopped when the script exits
#   use_layout NAME|RECTS                 lay it out (names: tests/support/
#                                         layouts.txt); sets DX DY, and
#                                         LAYOUT_RECTS to its rectangles
#   place X Y                             put the pointer there as a mouse does
#   nudge DX DY                           move it by DX,DY as a mouse does
#   pointer                               print where it is, "X,Y"
#   layout_in_root RECTS                  the rectangles in X root coordinates
#   pointer_helper                        print the pointer helper's path
#   still_running PID                     whether a process this script
#                                         started in the background still runs
#   corvale_holds_display PID             waits for that corvale to hold the
#                                         display (up, running its loop)
#
# Positions are layout coordinates: the primary monitor's top-left is 0,0,
# as the layouts are written; X root coordinates are those plus DX,DY.
#
# The pointer is moved by tests/support/pointer.cpp with XTEST motion, which
# raises device events as a real mouse does (a warp raises none, and a
# resting corvale waits for device motion). CORVALE_POINTER names the
# helper; by default the gcc preset's build, made if missing.

harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd "$harness_dir/../.." && pwd)
desktop="$harness_dir/desktop"
DX=0 DY=0
harness_display=
harness_state=

# A developer's own Wayland session must not leak in: corvale refuses to
# start under it.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

harness_cleanup() {
    if [[ -n $harness_display ]]; then "$desktop" stop "$harness_display" || true; fi
    if [[ -n $harness_state ]]; then rm -rf "$harness_state"; fi
    harness_display= harness_state=
}

build_if_missing() {
    local preset=$1 target=$2 path=$3 log
    [[ -x $path ]] && return 0
    log=$(mktemp /tmp/corvale-build.XXXXXX)
    echo "building $target (cmake preset $preset) ..." >&2
    if ! (cd "$repo_root" && cmake --preset "$preset" && cmake --build --preset "$preset" --target "$target") >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "the build failed (full log: $log)" >&2
        return 1
    fi
    rm -f "$log"
}

desktop_up() {
    harness_state=$(mktemp -d /tmp/corvale-desktop.XXXXXX)
    export CORVALE_DESKTOP_STATE=$harness_state
    harness_display=$("$desktop" up) || return 1
    export DISPLAY=$harness_display
}

use_layout() {
    "$desktop" layout "$DISPLAY" "$1" || return 1
    read -r DX DY < <("$desktop" origin "$DISPLAY")
    LAYOUT_RECTS=$1
    [[ $1 == *,* ]] || LAYOUT_RECTS=$("$desktop" named "$1")
}

layout_in_root() {
    local r out=() L T R B
    for r in $1; do
        IFS=, read -r L T R B <<<"$r"
        out+=("$((L + DX)),$((T + DY)),$((R + DX)),$((B + DY))")
    done
    echo "${out[*]}"
}

pointer_helper() {
    local tool=${CORVALE_POINTER:-$repo_root/build/gcc/tests/support/pointer}
    build_if_missing gcc pointer "$tool" || return 1
    echo "$tool"
}

pointer_tool() {
    local tool
    tool=$(pointer_helper) || return 1
    "$tool" "$@"
}

place() { pointer_tool place $(($1 + DX)) $(($2 + DY)); }

nudge() { pointer_tool nudge "$1" "$2"; }

pointer() {
    local x y
    IFS=, read -r x y < <(pointer_tool read)
    echo "$((x - DX)),$((y - DY))"
}

# Bash reaps a child as soon as it ends, and its pid may then be reused:
# only its job table knows that a pid of ours still runs, never kill -0.
still_running() { [[ $'\n'$(jobs -rp)$'\n' == *$'\n'$1$'\n'* ]]; }

# Waits up to 20 s, however busy the machine, for the copy with this pid
# to hold the display (it then runs its loop); fails at once if it ends.
corvale_holds_display() {
    local i
    for ((i = 0; i < 200; i++)); do
        [[ $(pointer_tool holder) == "$1" ]] && return 0
        still_running "$1" || return 1
        sleep 0.1
    done
    return 1
}

# Checks: ok and fail print one line each and count the failures; finish
# reports them and ends the script, non-zero when any failed.
failures=0
ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
finish() {
    ((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
    echo "all passed"
}

# How long a crossing case waits, in seconds: case_reach at most for a
# pointer that must be moved; case_settle for the program to sample where
# the pointer was, and case_stay to be sure a pointer that must stay is
# left alone, where the program's ticks cannot be seen (below). Wine's
# first ticks on a loaded machine want a longer case_reach.
case_settle=0.3 case_stay=0.5 case_reach=2

# timed_wait WHAT COMMAND...: runs the wait COMMAND; with wait_log set (a
# file), notes how long it took there, one line each ("MS STATUS SCRIPT
# DESKTOP WHAT"), so a run can name its longest wait.
wait_log=${CORVALE_WAIT_LOG-}
timed_wait() {
    local what=$1 start=${EPOCHREALTIME/./} rc=0
    shift
    "$@" || rc=$?
    if [[ -n $wait_log ]]; then
        echo "$(((${EPOCHREALTIME/./} - start) / 1000)) $rc $(basename "$0") ${FLAVOUR:-x11} $what" >>"$wait_log"
    fi
    return "$rc"
}

# pointer_reaches X,Y [SECONDS]: waits for the pointer to stand there.
pointer_reaches() { timed_wait "pointer reaches $1" pointer_stands_at "$1" "${2:-$case_reach}"; }
pointer_stands_at() {
    local want=$1 seconds=$2 i
    for ((i = 0; i < seconds * 20; i++)); do
        [[ $(pointer) == "$want" ]] && return 0
        sleep 0.05
    done
    return 1
}

# The X11 corvale looks at the pointer on a timer while it is awake, and
# at once when motion wakes it; any run of it that begins a tick interval
# after the pointer got somewhere has looked at it there. The kernel counts
# its runs (each ends in a context switch): two more runs after that
# interval mean one began after it. No run for two intervals means it
# sleeps, and it sleeps only once its last looks found the pointer where
# it still is (motion would have woken it). Under Wine or valgrind a
# process runs many times a second for its own reasons and nothing outside
# shows its ticks: there the wait is a fixed case_settle.
ticking_corvale() {
    [[ -n ${corvale_pid-} && $(cat "/proc/$corvale_pid/comm" 2>/dev/null) == corvale ]]
}
# Read without starting a process: this is asked every few milliseconds.
corvale_runs() {
    local key value runs=0
    while read -r key value; do
        [[ $key == *ctxt_switches: ]] && runs=$((runs + value))
    done <"/proc/$corvale_pid/status" 2>/dev/null
    echo "$runs"
}

# The tick interval in milliseconds, as the running copy reads its words:
# the same program's --show says it, once per copy (corvale_poll_pid
# marks whose it is).
corvale_poll_ms= corvale_poll_pid=
corvale_interval_ms() {
    if [[ $corvale_poll_pid != "$corvale_pid" ]]; then
        corvale_poll_ms=$("/proc/$corvale_pid/exe" --show 2>/dev/null |
            sed -n 's/^  the pointer is checked every \([0-9]*\) ms while it moves$/\1/p')
        corvale_poll_pid=$corvale_pid
    fi
    echo "${corvale_poll_ms:-100}"
}

# Returns once the program has looked at the pointer where it now stands,
# waiting at most 3 s beyond the interval.
pointer_seen() {
    local ms before runs seen last_change now i
    if ! ticking_corvale; then
        sleep "$case_settle"
        return
    fi
    ms=$(corvale_interval_ms)
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    before=$(corvale_runs) seen=$before last_change=${EPOCHREALTIME/./}
    for ((i = 0; i < 300; i++)); do
        runs=$(corvale_runs) now=${EPOCHREALTIME/./}
        ((runs >= before + 2)) && return
        if ((runs != seen)); then seen=$runs last_change=$now; fi
        (((now - last_change) / 1000 > 2 * ms)) && return  # asleep
        sleep 0.01
    done
}

# The pointer was just put at AT: it must end up at WANT, or stay at AT
# when WANT is AT.
lands_at() {
    local at=$1 want=$2 what=$3
    if [[ $want == "$at" ]]; then
        # Seen at AT and left there: a move, had there been one, came in
        # the tick that saw it (the X11 corvale moves and flushes in it).
        if ticking_corvale; then pointer_seen; else sleep "$case_stay"; fi
        [[ $(pointer) == "$want" ]] && ok "$what" || fail "$what: pointer at $(pointer), want it to stay at $want"
    else
        pointer_reaches "$want" && ok "$what" || fail "$what: pointer at $(pointer), want $want"
    fi
}

# One crossing case: the pointer is placed at FROM, the program samples
# it, then it is placed at AT; it must end up at WANT (AT itself: it
# stays). Positions are "X,Y" in layout coordinates.
check_case() {
    local from=$1 at=$2 want=$3 what=$4
    place "${from%,*}" "${from#*,}"
    pointer_seen
    place "${at%,*}" "${at#*,}"
    lands_at "$at" "$want" "$what"
}

# Runs the cases read from stdin, one a line: FROM AT WANT description,
# each through CHECK (check_case by default), with its own stdin closed
# so no command in it eats the table. Blank lines and lines starting with
# # are skipped.
check_cases() {
    local check=${1:-check_case} from at want what
    while read -r from at want what; do
        [[ -z $from || $from == \#* ]] && continue
        "$check" "$from" "$at" "$want" "$what" </dev/null
    done
}

# slide_along X,Y DX,DY STEPS WHAT: a hand moving the mouse straight along
# the column (DX 0) or row (DY 0) where two monitors meet. The pointer is
# placed at X,Y, then moved by DX,DY as a mouse moves it, STEPS times at
# about 50 a second. It may be carried across the seam once; it must never
# be sent back. Prints the columns (or rows) seen, as value×count runs.
slide_along() {
    local start=$1 step=$2 steps=$3 what=$4 dx dy at value last= changes=0 runs= count=0 i
    dx=${step%,*} dy=${step#*,}
    place "${start%,*}" "${start#*,}"
    pointer_seen
    for ((i = 0; i < steps; i++)); do
        nudge "$dx" "$dy"
        sleep 0.02
        at=$(pointer)
        if ((dx == 0)); then value=${at%,*}; else value=${at#*,}; fi
        if [[ -n $last && $value != "$last" ]]; then
            changes=$((changes + 1))
            runs+="$last×$count "
            count=0
        fi
        last=$value count=$((count + 1))
    done
    runs+="$last×$count"
    local axis=y
    ((dx == 0)) && axis=x
    if ((changes <= 1)); then
        ok "$what: $axis seen $runs, 0 flips"
    else
        fail "$what: $axis seen $runs, $((changes - 1)) flips"
    fi
}
