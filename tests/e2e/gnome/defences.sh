#!/usr/bin/env bash
# The extension against a child that misbehaves: a stand-in child
# (standin-child, test-only) in the real one's place misbehaves one way at
# a time. Each way must end that child with its own line in the journal,
# leave none of Corvale's barriers behind, leave the pointer where it was,
# and be answered by restarts that back off: 1 s, then 2 s.
#
#   defences.sh host|trixie BUILD_DIR
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

#             +---------+
#             |    B    |+---------+
#             |         ||    C    |
#  +----------+--------*++---------+
#  |        A          |
#  +-------------------+
diag=$("$desktop" named diagonal)
# The stairs of tests/support/layouts.txt.
row=$("$desktop" named stairs)
# Inside A in the diagonal layout, away from every barrier.
rest=960,1500

# This build installed as usual, its metadata pointed at a copy of the
# stand-in, which runs the installed child.
corvale_up_standin

# Every Meta.Barrier of the extension's not destroyed since, counted in
# the shell itself: a barrier the extension forgot would be counted too.
# Newer shells do not construct through _init, so they are caught where
# the extension listens to them: it watches its own barriers' 'left', and
# only the hits of the shell's top-bar barrier.
watch_barriers="(() => {
    const proto = imports.gi.Meta.Barrier.prototype;
    const live = global.corvaleTestBarriers = new Set();
    const connect = proto.connect, destroy = proto.destroy;
    proto.connect = function (signal, ...rest) {
        if (signal === 'left' && new Error().stack.includes('corvale.js'))
            live.add(this);
        return connect.call(this, signal, ...rest);
    };
    proto.destroy = function () {
        live.delete(this);
        return destroy.call(this);
    };
    return 'hooked';
})()"
# The driver reads one line a command.
hooked=$(drive eval "${watch_barriers//$'\n'/ }")
[[ $hooked == *hooked* ]] || die "could not watch barriers: $hooked"
live_barriers() { drive eval "global.corvaleTestBarriers.size"; }

# The child starts again at once, its back-off reset, whenever a setting
# changes: here the poll interval, between two values.
poll=100
restart_now() {
    poll=$((poll == 100 ? 101 : 100))
    corvale_set poll "$poll"
}

# Lines of the extension's in the shell's log, from the mark on.
log_mark() { mark=$(wc -l <"$GNOME_STATE/shell.log"); }
# journal_line TEXT [SECONDS]: the first such line holding TEXT, once
# it is there.
journal_line() {
    local i line
    for ((i = 0; i < ${2:-5} * 10; i++)); do
        line=$(tail -n "+$((mark + 1))" "$GNOME_STATE/shell.log" | grep -a -F 'corvale: ' |
            grep -a -F -- "$1" | head -n 1 || true)
        [[ -n $line ]] && { echo "$line"; return 0; }
        sleep 0.1
    done
    return 1
}
# The milliseconds of the day the shell logged a line at ("...: HH:MM:SS.mmm: corvale: ...").
logged_ms() {
    local h m s ms
    [[ $1 =~ ([0-9]{2}):([0-9]{2}):([0-9]{2})\.([0-9]{3}):\ corvale: ]] || { echo 0; return; }
    h=${BASH_REMATCH[1]} m=${BASH_REMATCH[2]} s=${BASH_REMATCH[3]} ms=${BASH_REMATCH[4]}
    echo $(((10#$h * 3600 + 10#$m * 60 + 10#$s) * 1000 + 10#$ms))
}

layout $diag
restart_now
for _ in $(seq 30); do
    count=$(live_barriers)
    [[ $count == 4 ]] && break
    sleep 0.1
done
[[ $count == 4 ]] && ok "a sound child: its 4 barriers are up and counted" ||
    fail "a sound child: $count barriers counted, want 4"

# misbehaves MODE TRIGGER WHY: the stand-in in MODE, given its chance by
# TRIGGER (start: the layout every child is told first; push: a push at
# A's top-right corner; layout: the layout changed to the row). Its fault
# must be logged as WHY.
misbehaves() {
    local mode=$1 trigger=$2 why=$3 at=$rest line first count now victim
    echo "# $mode"
    echo good >"$standin_dir/mode"
    layout $diag
    restart_now
    standin_runs && sleep 0.5
    echo "$mode" >"$standin_dir/mode"
    case $trigger in
        start)
            place_at "$rest" 960,1490 || true
            log_mark
            restart_now
            ;;
        push)
            # The child in this mode answers the layout soundly.
            restart_now
            standin_runs && sleep 0.5
            at=1919,1024
            place_at "$at" "$(spot_for "$at" 4,0)" || true
            log_mark
            nudge 4 0
            ;;
        layout)
            restart_now
            standin_runs && sleep 0.5
            log_mark
            gnome_layout $row || die "layout $row not applied"
            at=$(pointer)
            ;;
    esac
    if ! line=$(journal_line "$why; starting it again in 1 s" 20); then
        fail "$mode: no journal line \"$why; starting it again in 1 s\": $(grep -a 'corvale: ' "$GNOME_STATE/shell.log" | tail -n 2)"
        return
    fi
    first=$(logged_ms "$line")
    ok "$mode: logged \"${line#*corvale: }\""
    # Killed, it may take a loaded machine a moment to be gone (the next
    # child starts only a second after the fault).
    victim=$(standin_pid)
    [[ -z $victim ]] || child_gone "$victim" && ok "$mode: that child was ended" || fail "$mode: child $victim still runs"
    count=$(live_barriers)
    [[ $count == 0 ]] && ok "$mode: no barrier left" || fail "$mode: $count barriers left"
    [[ $(pointer) == "$at" ]] && ok "$mode: the pointer stays at $at" || fail "$mode: pointer at $(pointer), want $at"
    if [[ $trigger == start ]]; then
        # It misbehaves again at once: the next restart waits twice as long.
        # GLib fires whole-second timers up to a quarter second early.
        if line=$(journal_line "$why; starting it again in 2 s" 20); then
            now=$(logged_ms "$line")
            ((now - first >= 750)) &&
                ok "$mode: restarted $((now - first)) ms later, then logged \"${line#*corvale: }\"" ||
                fail "$mode: the second fault came $((now - first)) ms after the first"
        else
            fail "$mode: no second fault with a 2 s back-off"
        fi
    else
        standin_runs 3 && ok "$mode: a new child runs" || fail "$mode: no new child"
    fi
}

while IFS='|' read -r mode trigger why; do
    misbehaves "$mode" "$trigger" "$why" </dev/null
done <<'CASES'
long|start|the child sent a line too long
bytes|start|the child sent bytes that are no text
unasked|start|the child said something nobody asked for
afterhello|start|the child said something nobody asked for
many|start|the child answered the layout with garbage: too many barriers
offborder|start|the child answered the layout with garbage: a barrier off the monitors' borders (1927 1031 1927 1032)
silent|start|the child did not answer
moveoff|push|the child answered a push with garbage: a move off every monitor (9000 9000)
stale|layout|the child answered the layout with garbage: a barrier off the monitors' borders (640 1023 640 1024)
CASES
finish
