#!/usr/bin/env bash
# corvale as the autostart entry starts it in a GNOME Wayland session whose
# shell the extension does not serve (Ubuntu 22.04's GNOME 42, a future
# GNOME): it leaves the extension off, which that shell would refuse, and
# says in one line which GNOME releases it serves and that an X11 session
# works, still ending with 0. In a served shell it switches the extension
# on, silently, as before. The shell is a stand-in on a private session
# bus that answers ShellVersion and records EnableExtension.
#
#   unserved_shell.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../desktop/harness.sh"

state=$(mktemp -d /tmp/corvale-unserved.XXXXXX)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$state"' EXIT

served=$(sed -n 's/.*"shell-version": \[\(.*\)\].*/\1/p' \
             "$BUILD"/gnome/share/gnome-shell/extensions/*/metadata.json | tr -d '" ')
first=${served%%,*} last=${served##*,}

# run_case VERSION: corvale's exit status, what it printed, and whether it
# asked the stand-in shell to switch the extension on.
run_case() {
    local dir=$state/$1 bus
    status=0
    mkdir -p "$dir/home"
    bus=unix:path=$dir/bus
    dbus-daemon --session --nofork --nopidfile --address="$bus" </dev/null >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -S $dir/bus ]] && break; sleep 0.05; done
    coproc shell { DBUS_SESSION_BUS_ADDRESS=$bus exec gjs "$here/stand_in_shell.js" "$1" "$dir/enabled"; }
    pids+=($shell_PID)
    read -r -t 20 line <&"${shell[0]}" && [[ $line == ready ]] || { echo "FAIL the stand-in shell did not start"; exit 1; }
    out=$(env -i PATH="$PATH" HOME="$dir/home" GSETTINGS_BACKEND=memory \
              DBUS_SESSION_BUS_ADDRESS="$bus" WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland \
              XDG_CURRENT_DESKTOP=ubuntu:GNOME "$BUILD/app/x11/corvale" 2>&1) || status=$?
    enabled=no
    [[ -s $dir/enabled ]] && enabled=yes
    kill "$shell_PID" 2>/dev/null || true
    wait "$shell_PID" 2>/dev/null || true
}

#  shell version    switched on   says
cases=(
  "42.9             no            line"
  "$first.0         yes           nothing"
  "$last.0          yes           nothing"
  "$((last + 1)).0  no            line"
)
echo "# the extension's metadata names GNOME ${served//,/ }"
for row in "${cases[@]}"; do
    read -r version want_enabled want_says <<<"$row"
    run_case "$version"
    name="GNOME Shell $version"
    [[ $status == 0 ]] || fail "$name: exit status $status"
    [[ $enabled == "$want_enabled" ]] && ok "$name: extension switched on: $enabled" ||
        fail "$name: extension switched on: $enabled, want $want_enabled"
    if [[ $want_says == nothing ]]; then
        [[ -z $out ]] && ok "$name: silent, exit 0" || fail "$name: printed [$out]"
    elif [[ $out == *"serves GNOME "*", not GNOME ${version%%.*};"*"X11 session"*"Ubuntu on Xorg"* &&
            $(wc -l <<<"$out") == 1 ]]; then
        ok "$name: exit 0, one line: $out"
    else
        fail "$name: printed [$out]"
    fi
done
finish
