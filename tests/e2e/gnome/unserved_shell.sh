#!/usr/bin/env bash
# What corvale says in a Wayland session, as the autostart entry starts it
# (plain corvale) and as a user asks (corvale --show): both say the same
# thing wherever Corvale cannot work. In a served GNOME Shell plain corvale
# switches the extension on, silently, and --show names the way to the
# settings. A shell the extension does not serve gets one line: an older
# one (Ubuntu 22.04's GNOME 42) is pointed at the X11 session it still
# has, a newer one at a newer Corvale, never at an X11 session (GNOME 50
# and later have none). sway, which sets SWAYSOCK and no
# XDG_CURRENT_DESKTOP, gets the wlroots line; a session bus that does not
# answer is said at once. The shell is a stand-in on a private session
# bus that answers ShellVersion and records EnableExtension.
#
#   unserved_shell.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../desktop/harness.sh"

state=$(mktemp -d /tmp/corvale-unserved.XXXXXX)
pids=()
trap 'kill -CONT "${pids[@]}" 2>/dev/null; kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$state"' EXIT

served=$(sed -n 's/.*"shell-version": \[\(.*\)\].*/\1/p' \
             "$BUILD"/gnome_extension/share/gnome-shell/extensions/*/metadata.json | tr -d '" ')
first=${served%%,*} last=${served##*,}

# A private session bus, its address in $bus; with "stopped" it is then
# stopped, so it takes connections and never answers.
start_bus() {
    local dir=$1
    bus=unix:path=$dir/bus
    dbus-daemon --session --nofork --nopidfile --address="$bus" </dev/null >/dev/null 2>&1 &
    bus_pid=$!
    pids+=($bus_pid)
    for _ in $(seq 100); do [[ -S $dir/bus ]] && break; sleep 0.05; done
}

# run_case N SHELL DESKTOP SWAYSOCK: corvale and corvale --show, each run
# to its end within a deadline, in a Wayland session with this
# XDG_CURRENT_DESKTOP ("-": unset) and SWAYSOCK ("-": unset), and a
# stand-in shell of version SHELL ("-": no shell on the bus; "no-bus": no
# bus at the address; "stopped-bus": a bus that never answers). Sets
# status, out, show_status, show and enabled.
run_case() {
    local dir=$state/$1 shell=$2 desktop=$3 sway=$4 env_words=()
    mkdir -p "$dir/home"
    bus=unix:path=$dir/bus shell_PID=
    case $shell in
    no-bus) ;;
    stopped-bus) start_bus "$dir"; kill -STOP "$bus_pid" ;;
    *) start_bus "$dir" ;;
    esac
    if [[ $shell == [0-9]* ]]; then
        coproc shell_proc { DBUS_SESSION_BUS_ADDRESS=$bus exec gjs "$here/stand_in_shell.js" "$shell" "$dir/enabled"; }
        shell_PID=$shell_proc_PID
        pids+=($shell_PID)
        read -r -t 20 line <&"${shell_proc[0]}" && [[ $line == ready ]] || { echo "FAIL the stand-in shell did not start"; exit 1; }
    fi
    env_words=(PATH="$PATH" HOME="$dir/home" GSETTINGS_BACKEND=memory
               DBUS_SESSION_BUS_ADDRESS="$bus" WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland)
    [[ $desktop == - ]] || env_words+=(XDG_CURRENT_DESKTOP="$desktop")
    [[ $sway == - ]] || env_words+=(SWAYSOCK="$sway")
    status=0 show_status=0
    out=$(env -i "${env_words[@]}" timeout 8 "$BUILD/app/linux/corvale" 2>&1) || status=$?
    show=$(env -i "${env_words[@]}" timeout 8 "$BUILD/app/linux/corvale" --show 2>&1) || show_status=$?
    enabled=no
    [[ -s $dir/enabled ]] && enabled=yes
    if [[ -n $shell_PID ]]; then
        kill "$shell_PID" 2>/dev/null || true
        wait "$shell_PID" 2>/dev/null || true
    fi
}

wlroots='*wlroots*nearest output'
plasma='*KDE Plasma*"Edge barrier" set to none*"Corner barrier" off'
older="this Corvale's GNOME Shell extension serves GNOME *, not GNOME %s; corvale works in an X11 session (on Ubuntu, \"Ubuntu on Xorg\" at the log-in screen)"
newer="this Corvale is older than GNOME Shell %s: its extension serves GNOME *, and the shell refuses it; install a Corvale release whose extension names GNOME %s"

#  shell         XDG_CURRENT_DESKTOP  SWAYSOCK          switched on  plain corvale says
cases=(
  "42.9          ubuntu:GNOME         -                 no           older"
  "$first.0      ubuntu:GNOME         -                 yes          nothing"
  "$last.0       GNOME                -                 yes          nothing"
  "$((last + 1)).0 GNOME              -                 no           newer"
  "60.1          ubuntu:GNOME         -                 no           newer"
  "-             -                    /run/user/1/sway  no           wlroots"
  "-             sway                 -                 no           wlroots"
  "-             KDE                  -                 no           plasma"
  "-             XFCE                 /run/user/1/sway  no           wlroots"
  "-             GNOME                -                 no           shell-silent"
  "no-bus        GNOME                -                 no           bus-silent"
  "stopped-bus   GNOME                -                 no           bus-silent"
)
echo "# the extension's metadata names GNOME ${served//,/ }"
n=0
for row in "${cases[@]}"; do
    read -r shell desktop sway want_enabled want_says <<<"$row"
    n=$((n + 1))
    run_case "$n" "$shell" "$desktop" "$sway"
    name="shell $shell, XDG_CURRENT_DESKTOP $desktop, SWAYSOCK $sway"
    major=${shell%%.*}
    case $want_says in
    older) glob=$(printf "$older" "$major") ;;
    newer) glob=$(printf "$newer" "$major" "$major") ;;
    wlroots) glob=$wlroots ;;
    plasma) glob=$plasma ;;
    shell-silent) glob="GNOME Shell does not answer on the session bus*" ;;
    bus-silent) glob="the session bus does not answer*" ;;
    nothing) glob= ;;
    esac
    [[ $status == 0 ]] || fail "$name: corvale: exit status $status${out:+, printed [$out]}"
    [[ $show_status == 0 ]] || fail "$name: corvale --show: exit status $show_status${show:+, printed [$show]}"
    [[ $enabled == "$want_enabled" ]] && ok "$name: extension switched on: $enabled" ||
        fail "$name: extension switched on: $enabled, want $want_enabled"
    if [[ $want_says == nothing ]]; then
        [[ -z $out ]] && ok "$name: corvale is silent" || fail "$name: corvale printed [$out]"
        [[ $show == "GNOME Shell on Wayland: Corvale works there"*"corvale --settings"* ]] &&
            ok "$name: --show names the way to the settings" || fail "$name: --show printed [$show]"
    elif [[ $out == "corvale: "$glob && $(wc -l <<<"$out") == 1 ]]; then
        ok "$name: corvale says, in one line: $out"
        if [[ $want_says == *silent ]]; then
            [[ $show == *"${out#corvale: }"* ]] && ok "$name: --show says so too" ||
                fail "$name: --show printed [$show], want [${out#corvale: }] in it"
        else
            [[ $show == "${out#corvale: }" ]] && ok "$name: --show says the same" ||
                fail "$name: --show printed [$show], want [${out#corvale: }]"
        fi
    else
        fail "$name: corvale printed [$out]"
    fi
done
finish
