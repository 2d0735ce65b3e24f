#!/usr/bin/env bash
# corvale as the XDG autostart entry starts it at a GNOME log-on on
# Wayland: it switches the extension on for the user through the shell's
# D-Bus interface and ends with 0, printing nothing; once the user has
# switched the extension off, it leaves it off.
#
#   autostart.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Installed system-wide (through XDG_DATA_DIRS), not switched on at start:
# a user's first log-on after the package came.
corvale_install "$(flavour_major "$FLAVOUR")"
GNOME_PREFIX=$corvale_prefix
gnome_up "$FLAVOUR" || die "GNOME Shell ($FLAVOUR) did not come up"
echo "# GNOME Shell $GNOME_VERSION ($FLAVOUR)"

# ENABLED up to GNOME 47, ACTIVE from 48; INITIALIZED or INACTIVE when off.
extension_on() { gnome_run gnome-extensions info "$uuid" | grep -Eq '^ *State: (ENABLED|ACTIVE)$'; }

# log_on DESCRIPTION: corvale as the autostart entry runs it in this session.
log_on() {
    local status=0 out
    out=$(gnome_run "$corvale_prefix/bin/corvale" 2>&1) || status=$?
    if [[ $status == 0 && -z $out ]]; then
        ok "$1: corvale ends with 0, silently"
    else
        fail "$1: exit $status, printed [$out]"
    fi
}

wait_for() {
    local i
    for ((i = 0; i < 50; i++)); do "$@" && return 0; sleep 0.1; done
    return 1
}

extension_on && die "the extension is on before corvale ran"
log_on "first log-on"
wait_for extension_on && ok "first log-on: the extension is switched on" ||
    fail "first log-on: the extension is still off"
child_runs 10 && ok "first log-on: its child runs" || fail "first log-on: no child"

gnome_run gnome-extensions disable "$uuid"
wait_for eval '! extension_on' || die "gnome-extensions disable did not switch it off"
log_on "after the user switched it off"
sleep 1
extension_on && fail "the user's choice was overridden: the extension is on again" ||
    ok "after the user switched it off: it stays off"
[[ -z $(child_pid) ]] && ok "and no child runs" || fail "a child runs: $(child_pid)"

gnome_run gnome-extensions enable "$uuid"
wait_for extension_on || die "gnome-extensions enable did not switch it on"
log_on "switched on again by the user"
extension_on && ok "switched on again: it stays on" || fail "switched on again: it went off"
finish
