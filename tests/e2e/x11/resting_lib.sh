# Shared by the X11 end-to-end tests of a resting pointer: whether corvale
# sleeps. Source it after lib.sh, with corvale started by corvale_start.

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
