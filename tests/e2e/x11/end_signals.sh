#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the real corvale with exit status 0 and
# nothing printed, within moments, even while a call into Xlib is blocked:
# another client grabs the server, the server is stopped, DISPLAY names a
# listener that never answers, XAUTHORITY names an endless file. Each line
# shows the time from the signal to the exit.
set -euo pipefail
CORVALE=$1
PEER=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Generous, for a loaded machine: a blocked call used to hold the signal
# for seconds or for ever.
limit_ms=1000
scratch_dir scratch
peer_pid= xorg_pid= grabs=0 grab_out=
# A server left stopped would hold up its own shutdown.
trap '[[ -n $xorg_pid ]] && kill -CONT "$xorg_pid" 2>/dev/null || true; cleanup' EXIT

# Starts corvale with this environment, output kept, without waiting for it.
launch() {
    env "$@" "$CORVALE" >"$scratch/out" 2>"$scratch/err" &
    corvale_pid=$!
    timed_wait "corvale catches its signals" catches_end_signals "$corvale_pid" || die "corvale did not set up its signal handling: $(cat "$scratch/err")"
}

# The ways to leave corvale blocked, each with its undoing.
block_well() { launch; wait_ticks; }                        # nothing blocks
unblock_well() { :; }
block_grab() {
    launch
    wait_ticks
    # A file per grab: polling one shared file could read the previous
    # grab's word before this peer has opened (and emptied) it.
    grabs=$((grabs + 1))
    grab_out=$scratch/grab.$grabs
    "$PEER" grab 5 >"$grab_out" 2>"$grab_out.err" &
    peer_pid=$!
    local i
    for ((i = 0; i < 500; i++)); do [[ -s $grab_out ]] && break; sleep 0.02; done
    [[ -s $grab_out ]] || die "the peer did not grab the server"
    wait_ticks                                              # the next tick blocks
}
unblock_grab() {
    # Still grabbing, or the case did not test what it says.
    if still_running "$peer_pid"; then
        kill -KILL "$peer_pid"
    else
        fail "the grab ended early: $(cat "$grab_out.err")"
    fi
    wait "$peer_pid" 2>/dev/null || true
    peer_pid=
}
block_stopped() {
    launch
    wait_ticks
    nudge 1 0                                               # wakes a sleeping loop
    sleep 0.05
    kill -STOP "$xorg_pid"
    wait_ticks
}
unblock_stopped() { kill -CONT "$xorg_pid"; }
block_silent() { launch DISPLAY="$silent_display"; wait_ticks; }
unblock_silent() { :; }
block_zero() { launch XAUTHORITY=/dev/zero; wait_ticks; }
unblock_zero() { :; }

# Sends the signal and times the exit. A corvale that ignores it is
# killed after 3 s, so a failure costs seconds rather than the test's
# time-out.
ends_promptly() {
    local signal=$1 what=$2 status=0 start end ms watchdog ended
    if ! still_running "$corvale_pid"; then
        wait "$corvale_pid" || status=$?
        die "$what: corvale ended with status $status before the signal: $(cat "$scratch/err")"
    fi
    sleep 3 &
    watchdog=$!
    start=$EPOCHREALTIME
    kill -"$signal" "$corvale_pid"
    wait -n -p ended "$corvale_pid" "$watchdog" || status=$?
    end=$EPOCHREALTIME
    if [[ $ended == "$watchdog" ]]; then
        kill -KILL "$corvale_pid"
        wait "$corvale_pid" || true
        status="none within 3 s"
    else
        # SIGKILL: the watchdog may not have become sleep yet, and a forked
        # shell ended by SIGTERM would run this script's EXIT trap.
        kill -KILL "$watchdog"
        wait "$watchdog" 2>/dev/null || true
    fi
    corvale_pid=
    ms=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", (e - s) * 1000 }')
    if [[ $status != 0 ]]; then
        fail "SIG$signal, $what: exit $status after $ms ms, want 0"
    elif awk -v ms="$ms" -v limit="$limit_ms" 'BEGIN { exit !(ms > limit) }'; then
        fail "SIG$signal, $what: took $ms ms"
    elif [[ -s $scratch/out || -s $scratch/err ]]; then
        fail "SIG$signal, $what: printed $(cat "$scratch/out" "$scratch/err")"
    else
        ok "SIG$signal, $what: exit 0, $ms ms after the signal"
    fi
}

desktop_up
use_layout layout1
place 900 500
xorg_pid=$(cat "$CORVALE_DESKTOP_STATE/${DISPLAY#:}/pid")
"$PEER" silent >"$scratch/silent" &
for ((i = 0; i < 500; i++)); do [[ -s $scratch/silent ]] && break; sleep 0.02; done
silent_display=$(cat "$scratch/silent")
[[ -n $silent_display ]] || die "the silent listener did not start"

while read -r way what; do
    for signal in TERM INT HUP; do
        "block_$way"
        ends_promptly "$signal" "$what"
        "unblock_$way"
    done
done <<'WAYS'
well     all is well
grab     another client holds a server grab
stopped  the X server is stopped (SIGSTOP)
silent   DISPLAY names a listener that never answers
zero     XAUTHORITY=/dev/zero, read for ever in XOpenDisplay
WAYS
finish
