# Shared by the X11 end-to-end tests: the real corvale run on a private
# test desktop (tests/desktop/harness.sh: desktop_up, use_layout, place,
# nudge, pointer, all in layout coordinates), the crossing cases read as
# tables, and whether corvale sleeps. Source it; the caller sets CORVALE
# to the program under test.

source "$(dirname "${BASH_SOURCE[0]}")/../../desktop/harness.sh"
failures=0
corvale_pid=
corvale_out=
temp_paths=()

# Whatever a test leaves behind goes when it exits, however it exits: the
# processes it started that still run, the desktop, its scratch files.
cleanup() {
    local running
    running=$(jobs -rp)
    if [[ -n $running ]]; then kill -KILL $running 2>/dev/null || true; fi
    harness_cleanup
    rm -rf "${temp_paths[@]}"
}
trap cleanup EXIT

fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
die() { echo "FAIL $*"; exit 1; }

# scratch_dir VAR: a private folder for the test's own files, named in
# VAR and removed when the test exits.
scratch_dir() {
    local dir
    dir=$(mktemp -d /tmp/corvale-e2e.XXXXXX) || die "no scratch folder"
    temp_paths+=("$dir")
    printf -v "$1" %s "$dir"
}

# Waits for the pointer to reach X,Y: up to TRIES (40 by default) looks,
# 50 ms apart.
pointer_reaches() {
    local want=$1 tries=${2:-40} i
    for ((i = 0; i < tries; i++)); do
        [[ $(pointer) == "$want" ]] && return 0
        sleep 0.05
    done
    return 1
}

# Long enough for corvale to sample a position at least twice.
wait_ticks() { sleep 0.3; }

# The pointer was just put at AT: it must end up at WANT, or stay at AT
# when WANT is AT.
lands_at() {
    local at=$1 want=$2 what=$3
    if [[ $want == "$at" ]]; then
        sleep 0.5
        [[ $(pointer) == "$want" ]] && ok "$what" || fail "$what: pointer at $(pointer), want it to stay at $want"
    else
        pointer_reaches "$want" && ok "$what" || fail "$what: pointer at $(pointer), want $want"
    fi
}

# One crossing case: the pointer is placed at FROM, corvale samples it,
# then it is placed at AT; it must end up at WANT (AT itself: it stays).
# Coordinates are "X,Y" in layout coordinates.
check_case() {
    local from=$1 at=$2 want=$3 what=$4
    place "${from%,*}" "${from#*,}"
    wait_ticks
    place "${at%,*}" "${at#*,}"
    lands_at "$at" "$want" "$what"
}

# Runs the cases read from stdin, one a line: FROM AT WANT description,
# each through CHECK (check_case by default). Blank lines and lines
# starting with # are skipped.
check_cases() {
    local check=${1:-check_case} from at want what
    while read -r from at want what; do
        [[ -z $from || $from == \#* ]] && continue
        "$check" "$from" "$at" "$want" "$what"
    done
}

# Starts corvale with these arguments on the desktop, its output kept.
corvale_start() {
    # A resting spot in the middle of the primary, so the first ticks move
    # nothing before the test begins.
    place 900 500
    scratch_dir corvale_out
    "$CORVALE" "$@" >"$corvale_out/stdout" 2>"$corvale_out/stderr" &
    corvale_pid=$!
    wait_ticks
    still_running "$corvale_pid" || die "corvale $* did not keep running: $(cat "$corvale_out/stderr")"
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

# Context switches of corvale so far: every wake-up adds one.
corvale_switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$corvale_pid/status"; }

# Waits (up to about 25 s) until corvale has not woken once for 1.2 s: it
# is asleep, waiting for device motion. A sleep that long also lets the
# next one come after the usual few ticks.
corvale_falls_asleep() {
    local before i
    for ((i = 0; i < 20; i++)); do
        before=$(corvale_switches)
        sleep 1.2
        [[ $(corvale_switches) == "$before" ]] && return 0
    done
    return 1
}

finish() {
    ((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
    echo "all passed"
}
