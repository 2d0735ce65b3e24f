#!/usr/bin/env bash
# corvale.exe shows no window, and ends with exit code 0 on every way other
# programs and Windows ask it to: a close request to either window (as
# taskkill sends to both), a quit message, and log-off.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

#  +---------+---------+---------+
#  |    L    |    A    |    R    |
#  +---------+---------+---------+
wine_layout layout2

# Wine maps an X window for every Windows window it shows.
start_corvale
place 960 540
settle
if xdotool search --onlyvisible --classname 'corvale' >/dev/null 2>&1 ||
    xdotool search --onlyvisible --name '^(Corvale|frm)$' >/dev/null 2>&1; then
    fail "corvale.exe mapped a visible window"
else
    ok "no visible window"
fi
stop_corvale
((exit_code == 0)) && ok "taskkill (WM_CLOSE): exit code 0" || fail "taskkill: exit code $exit_code"

for verb in close-form close-app quit end-session; do
    start_corvale
    if wine "$poke_exe" "$verb"; then
        wait_for_exit
        ((exit_code == 0)) && ok "$verb: exit code 0" || fail "$verb: exit code $exit_code"
    else
        fail "$verb: could not be sent"
    fi
done

finish
