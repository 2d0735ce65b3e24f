# Shared by the Windows end-to-end scripts: corvale.exe under Wine on the
# test desktop that on_desktop (tests/desktop/wine) put on DISPLAY, the
# pointer placed and read by the desktop harness, and the checks.
# Positions are layout coordinates, which under Wine are Windows ones.
# Source it with the scripts' arguments: CORVALE_EXE POKE_EXE.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../desktop/harness.sh"
: "${DISPLAY:?set DISPLAY to the test desktop}"
: "${CORVALE_WINE_DESKTOP:?set CORVALE_WINE_DESKTOP to wine_desktop.exe}"
corvale_exe=$1
poke_exe=$2
corvale_pid=
failures=0

ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
finish() {
    ((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
    echo "all checks passed"
}

# Our own corvale.exe is stopped whatever happens to the script.
cleanup() {
    if [[ -n $corvale_pid ]] && kill -0 "$corvale_pid" 2>/dev/null; then
        kill "$corvale_pid" 2>/dev/null || true
        wait "$corvale_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT
# A command that fails outside a check ends the script; say which one.
trap 'echo "FAIL line $LINENO: \"$BASH_COMMAND\" exited with $?"' ERR

# wine_layout NAME|RECTS: lays out the test desktop with the harness, then
# waits until Wine sees the same monitors (its desktop process follows the
# X server's a moment later).
wine_layout() {
    local rects=$1
    use_layout "$rects"
    [[ $rects == *,* ]] || rects=$("$desktop" named "$rects")
    wine "$CORVALE_WINE_DESKTOP" wait "$rects"
}

# Starts corvale.exe with these arguments and waits for its windows.
start_corvale() {
    wine "$corvale_exe" "$@" &
    corvale_pid=$!
    wine "$poke_exe" wait || { fail "corvale.exe $* did not start"; finish; }
}

# Ends corvale.exe with a close request; its exit code goes to $exit_code.
# taskkill is asked again if it could not reach the windows the first time
# (a loaded machine); a request that never gets through is a failure.
stop_corvale() {
    local i
    for ((i = 0; i < 3; i++)); do
        wine taskkill /im corvale.exe >/dev/null && break
        sleep 0.5
    done
    ((i < 3)) || fail "taskkill could not ask corvale.exe to close"
    wait_for_exit
}

# Waits for corvale.exe to end, for at most 10 s; one that has to be killed
# reports the signal's exit code.
wait_for_exit() {
    local i state
    for ((i = 0; i < 100; i++)); do
        state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$corvale_pid/status" 2>/dev/null || true)
        [[ -z $state || $state == Z ]] && break
        sleep 0.1
    done
    ((i < 100)) || kill "$corvale_pid" 2>/dev/null || true
    exit_code=0
    wait "$corvale_pid" || exit_code=$?
    corvale_pid=
}

# Gives corvale.exe time to sample the pointer where it now stands.
settle() { sleep 0.3; }

# pointer_reaches X,Y [TENTHS]: waits for the pointer to stand there, by
# default up to 10 s: a loaded machine may hold back Wine's first ticks.
pointer_reaches() {
    local want=$1 tries=${2:-100} i
    for ((i = 0; i < tries; i++)); do
        [[ $(pointer) == "$want" ]] && return 0
        sleep 0.1
    done
    return 1
}

# One crossing case: the pointer rests at FROM for a tick, then stands at
# AT; it must end up at WANT (AT itself: it must not be moved). Positions
# are "X,Y".
check_case() {
    local from=$1 at=$2 want=$3 what=$4
    place "${from%,*}" "${from#*,}"
    settle
    place "${at%,*}" "${at#*,}"
    if [[ $want == "$at" ]]; then
        sleep 0.6
        [[ $(pointer) == "$at" ]] && ok "$what: stays at $at" || fail "$what: moved to $(pointer), want it to stay at $at"
    else
        pointer_reaches "$want" && ok "$what: $at -> $want" || fail "$what: pointer at $(pointer), want $want"
    fi
}

# Runs the cases read from stdin, one a line: FROM AT WANT description.
# Blank lines and lines starting with # are skipped.
check_cases() {
    local from at want what
    while read -r from at want what; do
        [[ -z $from || $from == \#* ]] && continue
        check_case "$from" "$at" "$want" "$what" </dev/null
    done
}
