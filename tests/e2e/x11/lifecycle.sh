#!/usr/bin/env bash
# How the real corvale starts and ends: --help and --version, the errors
# users can meet at start-up, the signals that end it cleanly, and a lost
# X server, which must end it with one line and exit 1, never a crash.
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

scratch_dir scratch

# expect_run STATUS STDOUT-PATTERN STDERR-PATTERN description -- ENV... ARGS...
# Runs corvale to its end; the patterns are bash globs matched against the
# whole output ("" = nothing printed).
expect_run() {
    local want=$1 out_glob=$2 err_glob=$3 what=$4 status=0 out err
    shift 5
    env "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    out=$(cat "$scratch/out") err=$(cat "$scratch/err")
    if [[ $status != "$want" ]]; then
        fail "$what: exit $status, want $want (stderr: $err)"
    elif [[ $out != $out_glob ]]; then
        fail "$what: stdout [$out]"
    elif [[ $err != $err_glob ]]; then
        fail "$what: stderr [$err]"
    elif (($(wc -l <"$scratch/err") > 1)); then
        fail "$what: more than one line on stderr [$err]"
    else
        ok "$what"
    fi
}

echo "# --help and --version, only as the one argument"
expect_run 0 "Usage: corvale *" "" "--help prints usage, exit 0" -- "$CORVALE" --help
expect_run 0 "corvale 1.*" "" "--version prints the version, exit 0" -- "$CORVALE" --version
no_display="corvale: cannot open display: DISPLAY is not set (no desktop runs here, or this is an ssh log-in without X forwarding: ssh -X)"
expect_run 1 "" "$no_display" \
    "--help with another argument is no request for help" -- -u DISPLAY "$CORVALE" --help lag

echo "# start-up errors: one line, exit 1"
expect_run 1 "" 'corvale: cannot open display ":49" (no desktop runs here, or this is an ssh log-in without X forwarding: ssh -X)' \
    "no server on the display: names it and the next step" -- DISPLAY=:49 "$CORVALE"
expect_run 1 "" "$no_display" "DISPLAY unset: says the next step" -- -u DISPLAY "$CORVALE"
long_display=$(printf ':%099999d' 7)
expect_run 1 "" "corvale: cannot open display \":0000*...\" (*ssh -X)" \
    "a DISPLAY of 100 000 characters: named, cut" -- DISPLAY="$long_display" "$CORVALE"
# The name cut to 100 characters, with the line's own words around it.
(($(wc -c <"$scratch/err") < 300)) || fail "the DISPLAY of 100 000 characters: $(wc -c <"$scratch/err") bytes on stderr"

desktop_up
use_layout layout1
# Outside GNOME a Wayland session gets one line and a clean end, so the
# autostart entry leaves no failed unit behind at every log-on; on KDE
# Plasma and wlroots desktops the line says what the compositor does itself.
# (Not "desktop": the harness keeps the test desktop's tool in that name.)
while read -r session_desktop err_glob; do
    expect_run 0 "" "$err_glob" "Wayland session on $session_desktop" -- \
        WAYLAND_DISPLAY=wayland-0 XDG_CURRENT_DESKTOP="$session_desktop" "$CORVALE"
done <<'EOF'
KDE            corvale: *KDE Plasma*Screen Edges*"Edge barrier" set to none*"Corner barrier" off
sway           corvale: *wlroots*nearest output
labwc:wlroots  corvale: *wlroots*nearest output
XFCE           corvale: this is a Wayland session, *
EOF
for session in wayland Wayland WAYLAND; do
    expect_run 0 "" "corvale: *Wayland*" "XDG_SESSION_TYPE=$session" -- -u XDG_CURRENT_DESKTOP XDG_SESSION_TYPE=$session "$CORVALE"
done
expect_run 1 "" "$no_display" \
    "XDG_SESSION_TYPE=x11 is no Wayland session" -- -u DISPLAY XDG_SESSION_TYPE=x11 "$CORVALE"

echo "# every way of asking for help, beside a running copy: the help, exit 0, the copy keeps running"
corvale_start lag 250
copy=$corvale_pid
for word in --help -h '-?' help; do
    status=0
    timeout 10 "$CORVALE" "$word" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    out=$(cat "$scratch/out")
    if [[ $status == 0 && $out == "Usage: corvale "*"setsid -f corvale"*"autostart"*"lag 0, mean 500"*"nearest"*"off by default"*"scale"*"off by default"*"GNOME Shell on Wayland"*"extension"*"corvale --settings"*"man corvale"* && ! -s $scratch/err ]]; then
        ok "corvale $word: the whole help, exit 0"
    else
        fail "corvale $word: exit $status, stdout [$out], stderr [$(cat "$scratch/err")]"
    fi
    still_running "$copy" && ok "corvale $word: the running copy keeps running" ||
        fail "corvale $word ended the running copy"
done
corvale_stop

echo "# started with standard input, output and error closed: they stay on /dev/null"
"$CORVALE" <&- >&- 2>&- &
corvale_pid=$!
corvale_holds_display "$corvale_pid" || die "corvale with its streams closed did not take the display"
streams=$(for fd in 0 1 2; do readlink "/proc/$corvale_pid/fd/$fd" || echo closed; done | tr '\n' ' ')
[[ $streams == "/dev/null /dev/null /dev/null " ]] && ok "descriptors 0-2 on /dev/null" ||
    fail "descriptors 0-2 are: $streams"
kill -TERM "$corvale_pid"
wait "$corvale_pid" || true
corvale_pid=

echo "# a command line of 1 MB: read whole, the word at its end counts"
# 128 arguments of 8 KB, then corners: the mid-edge move stays undone.
filler=$(printf 'x%.0s' {1..8192})
corvale_start $(for ((i = 0; i < 128; i++)); do echo "$filler"; done) corners
check_case 1915,500 1919,500 1919,500 "corners after 1 MB of other words: mid-edge stays"
corvale_stop

echo "# signals end it cleanly: exit 0, nothing printed"
for signal in TERM INT HUP; do
    corvale_start
    status=0
    kill -"$signal" "$corvale_pid"
    wait "$corvale_pid" || status=$?
    corvale_pid=
    if [[ $status == 0 && ! -s $corvale_out/stdout && ! -s $corvale_out/stderr ]]; then
        ok "SIG$signal: exit 0"
    else
        fail "SIG$signal: exit $status, output [$(cat "$corvale_out/stdout" "$corvale_out/stderr")]"
    fi
done

echo "# the X server killed under it: one line, exit 1, no core dump"
mkdir "$scratch/cwd"
(
    cd "$scratch/cwd"
    ulimit -c unlimited
    exec "$CORVALE" >"$scratch/out" 2>"$scratch/err"
) &
corvale_pid=$!
corvale_holds_display "$corvale_pid" || die "corvale did not take the display: $(cat "$scratch/err")"
xorg=$(cat "$CORVALE_DESKTOP_STATE/${DISPLAY#:}/pid")
kill -KILL "$xorg"
status=0
wait "$corvale_pid" || status=$?
corvale_pid=
err=$(cat "$scratch/err")
[[ $status == 1 ]] && ok "exit 1 once the server is gone" || fail "server killed: exit $status, want 1"
[[ $err == "corvale: lost the connection to X display \"$DISPLAY\"" ]] &&
    ok "one line on stderr: $err" || fail "server killed: stderr [$err]"
[[ ! -s $scratch/out ]] || fail "server killed: stdout [$(cat "$scratch/out")]"
[[ -z $(ls -A "$scratch/cwd") ]] && ok "no core file" || fail "server killed: left $(ls -A "$scratch/cwd")"

finish
