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
# Wine's first ticks may come late on a loaded machine.
case_stay=0.6 case_reach=10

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
    use_layout "$1"
    wine "$CORVALE_WINE_DESKTOP" wait "$LAYOUT_RECTS"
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
settle() { sleep "$case_settle"; }
