#!/usr/bin/env bash
# The child's life on a real shell: killed, it is started again; stopped
# (hung), the next push finds no answer and it is ended and replaced; the
# extension disabled or the screen locked, it ends; the shell ended,
# cleanly or killed, it ends too. Corner moves work after each restart.
#
#   robustness.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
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
corner_works() { push_case 1919,1024 4,0 1920,1023 "$1: A's top-right still carries onto C"; }

corvale_up
layout $diag
corner_works "at start"

echo "# killed with SIGKILL: started again"
old=$(child_pid)
kill -KILL "$old"
if child_gone "$old" && child_runs 10 && [[ $(child_pid) != "$old" ]]; then
    ok "SIGKILL: a new child ($(child_pid)) replaces $old"
else
    fail "SIGKILL: no new child (now: $(child_pid || echo none))"
fi
corvale_ready || fail "after SIGKILL: the new child is not ready"
corner_works "after SIGKILL"

echo "# stopped with SIGSTOP: the next push finds it hung"
old=$(child_pid)
kill -STOP "$old"
place_at 1919,1024 "$(spot_for 1919,1024 4,0)" && nudge 4 0
if child_gone "$old" 5 && child_runs 10 && [[ $(child_pid) != "$old" ]]; then
    ok "SIGSTOP: the hung child $old is ended and $(child_pid) runs"
else
    fail "SIGSTOP: child $old $([[ -e /proc/$old ]] && echo "still there ($(ps -o state= -p "$old"))" || echo gone), now $(child_pid || echo none)"
    kill -CONT "$old" 2>/dev/null || true
fi
corvale_ready || fail "after SIGSTOP: the new child is not ready"
corner_works "after SIGSTOP"

echo "# the extension disabled, then enabled"
old=$(child_pid)
gnome_run gnome-extensions disable "$uuid"
child_gone "$old" && ok "disabled: the child ended" || fail "disabled: child $old still runs"
sleep 0.5
[[ -z $(child_pid) ]] && ok "disabled: no child started again" || fail "disabled: a child runs: $(child_pid)"
gnome_run gnome-extensions enable "$uuid"
child_runs && ok "enabled again: a child runs" || fail "enabled again: no child"
layout $diag
corner_works "enabled again"

# The headless shell has no screen shield; locking is the session mode
# the shield pushes, which is what ends the extensions not meant for it.
echo "# the screen locked, then unlocked"
old=$(child_pid)
drive eval "Main.sessionMode.pushMode('unlock-dialog')" >/dev/null
child_gone "$old" && ok "locked: the child ended" || fail "locked: child $old still runs"
drive eval "Main.sessionMode.popMode('unlock-dialog')" >/dev/null
child_runs && ok "unlocked: a child runs" || fail "unlocked: no child"

echo "# the shell ended: SIGTERM, then SIGKILL"
gnome_down
corvale_up
old=$(child_pid)
kill -TERM "$GNOME_PID"
child_gone "$old" && ok "shell ended by SIGTERM: the child ended" || fail "shell ended by SIGTERM: child $old still runs"
gnome_down
corvale_up
old=$(child_pid)
kill -KILL "$GNOME_PID"
child_gone "$old" && ok "shell killed: the child ended" || fail "shell killed: child $old still runs"
finish
