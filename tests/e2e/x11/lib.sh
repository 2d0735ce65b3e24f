# Shared by the X11 end-to-end tests: the real corvale run on a private
# test desktop (tests/desktop/harness.sh: desktop_up, use_layout, place,
# nudge, pointer, all in layout coordinates), the crossing cases read as
# tables, and whether corvale sleeps. Source it; the caller sets CORVALE
# to the program under test.

source "$(dirname "${BASH_SOURCE[0]}")/../../desktop/harness.sh"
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

die() { echo "FAIL $*"; exit 1; }

# scratch_dir VAR: a private folder for the test's own files, named in
# VAR and removed when the test exits.
scratch_dir() {
    local dir
    dir=$(mktemp -d /tmp/corvale-e2e.XXXXXX) || die "no scratch folder"
    temp_paths+=("$dir")
    printf -v "$1" %s "$dir"
}

# Long enough for corvale to sample a position at least twice.
wait_ticks() { sleep "$case_settle"; }

# Waits up to 20 s for the process with this pid to catch SIGTERM, SIGINT
# and SIGHUP (its SigCgt mask), so a signal sent next meets its handler.
catches_end_signals() {
    local key mask i
    for ((i = 0; i < 200; i++)); do
        mask=0
        while read -r key mask; do [[ $key == SigCgt: ]] && break; done <"/proc/$1/status" 2>/dev/null
        (((16#${mask:-0} & 16#4003) == 16#4003)) && return 0
        still_running "$1" || return 1
        sleep 0.1
    done
    return 1
}

# Starts corvale with these arguments on the desktop, its output kept, and
# returns once it holds the display and has had time to see the pointer
# at rest.
corvale_start() {
    # A resting spot in the middle of the primary, so the first ticks move
    # nothing before the test begins.
    place 900 500
    scratch_dir corvale_out
    "$CORVALE" "$@" >"$corvale_out/stdout" 2>"$corvale_out/stderr" &
    corvale_pid=$!
    timed_wait "the copy holds the display" corvale_holds_display "$corvale_pid" ||
        die "corvale $* did not take the display: $(cat "$corvale_out/stderr")"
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

# push_case AT DX,DY WANT what: the pointer is put on AT (absolute motion,
# which passes barriers), then pushed by DX,DY as a mouse pushes.
push_case() {
    local at=$1 by=$2 want=$3 what=$4
    place "${at%,*}" "${at#*,}"
    sleep "$case_settle"
    nudge "${by%,*}" "${by#*,}"
    local end=${want}
    [[ $want == stays ]] && end=$(pointer)
    if [[ $want == stays ]]; then
        sleep "$case_stay"
        [[ $(pointer) == "$end" ]] && ok "$what" || fail "$what: pointer moved on to $(pointer) from $end"
    else
        pointer_reaches "$want" && ok "$what" || fail "$what: pointer at $(pointer), want $want"
    fi
}

# Waits (up to about 10 s; a corvale under valgrind starts slowly) for
# corvale's barriers: pushes up into A's top-right corner of layout1 until
# one is carried to C.
barriers_up() {
    local i
    for ((i = 0; i < 20; i++)); do
        place 1919 5
        sleep 0.2
        nudge 0 -10
        pointer_reaches 1920,-1 1 && return 0
    done
    return 1
}
