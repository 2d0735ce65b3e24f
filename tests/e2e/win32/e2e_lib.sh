# Shared by the Windows end-to-end scripts: corvale.exe under Wine on the
# test desktop, the pointer in Windows coordinates, and the checks.
# Source it with the scripts' arguments: CORVALE_EXE POKE_EXE.
set -euo pipefail

: "${DISPLAY:?set DISPLAY to the test desktop}"
: "${CORVALE_WINE_DESKTOP:?set CORVALE_WINE_DESKTOP to wine_desktop.exe}"
corvale_exe=$1
poke_exe=$2
desktop="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../desktop" && pwd)/desktop"
corvale_pid=
failures=0
dx=0 dy=0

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

# use_layout "L,T,R,B ...": lays out the test desktop (Windows coordinates)
# and waits until Wine sees the same monitors.
use_layout() {
    "$desktop" layout "$DISPLAY" "$1"
    wine "$CORVALE_WINE_DESKTOP" wait "$1"
    read -r dx dy < <("$desktop" origin "$DISPLAY")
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

place() { xdotool mousemove $(($1 + dx)) $(($2 + dy)); }

pointer() {
    local X Y
    eval "$(xdotool getmouselocation --shell | grep -E '^[XY]=')"
    echo "$((X - dx)) $((Y - dy))"
}

# Gives corvale.exe time to sample the pointer where it now stands.
settle() { sleep 0.3; }

# step NAME FROM_X,FROM_Y AT_X,AT_Y EXPECT: the pointer rests at FROM for a
# tick, then stands at AT; EXPECT is where it must end up ("X,Y"), or
# "stays" when it must not be moved from AT.
step() {
    local name=$1 from=$2 at=$3 expect=$4 got i
    place "${from%,*}" "${from#*,}"
    settle
    place "${at%,*}" "${at#*,}"
    if [[ $expect == stays ]]; then
        sleep 0.6
        got=$(pointer)
        [[ $got == "${at/,/ }" ]] && ok "$name: stays at $at" || fail "$name: moved to ${got/ /,}, want it to stay at $at"
        return
    fi
    # Up to 10 s: a loaded machine may hold back Wine's first ticks.
    for ((i = 0; i < 100; i++)); do
        got=$(pointer)
        [[ $got == "${expect/,/ }" ]] && { ok "$name: $at -> $expect"; return; }
        sleep 0.1
    done
    fail "$name: pointer at ${got/ /,}, want $expect"
}
