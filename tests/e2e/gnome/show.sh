#!/usr/bin/env bash
# What Corvale shows on a real GNOME Shell. corvale --show in the session
# tells the extension's state and the shell's child. The preferences
# window, opened as a user opens it (corvale --settings), draws the
# monitors with the live corners (and with Nearest the stretches of edges)
# the installed child plans for them and says that Corvale runs, naming the child the shell started. A screenshot
# taken through the shell is kept under the build folder as evidence:
#
#   BUILD_DIR/gnome-prefs-FLAVOUR.png
#
#   show.sh host|trixie BUILD_DIR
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
shot=$BUILD/gnome-prefs-$FLAVOUR.png

corvale_up
layout $diag
child=$(child_pid)

report=$(gnome_run env XDG_CURRENT_DESKTOP=GNOME "$BUILD/app/linux/corvale" --show 2>&1) || true
sed 's/^/#   /' <<<"$report"
[[ $report == *"extension: switched on and running"* && $report == *"its helper corvale-gnome runs: pid $child"* &&
   $report == *"Settings: corvale --settings"* ]] &&
    ok "corvale --show: the extension is on, its child $child runs, and the way to the settings" ||
    fail "corvale --show says otherwise: [$report]"

# The shell's extensions service, which shows the preferences window,
# started as the bus starts it but with its debug lines on, in which the
# page says what it shows (in GJS's console domain, or in the service's
# own name as GNOME 51 logs them). A copy the bus started already (anything
# that ran gnome-extensions) is ended first: the name has one owner, and a
# second copy ends at once.
service_owner() {
    gnome_run gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.gnome.Shell.Extensions 2>/dev/null |
        grep -o '[0-9]\+' | tail -n 1 || true
}
owner=$(service_owner)
if [[ -n $owner ]]; then
    kill "$owner"
    for ((i = 0; i < 50; i++)); do
        [[ -z $(service_owner) ]] && break
        sleep 0.1
    done
fi
service=$(gnome_run sed -n 's/^Exec=//p' /usr/share/dbus-1/services/org.gnome.Shell.Extensions.service)
(gnome_exec env G_MESSAGES_DEBUG='Gjs-Console org.gnome.Shell.Extensions' $service) </dev/null >"$GNOME_STATE/prefs.log" 2>&1 &
gnome_pids+=($!)
for ((i = 0; i < 100; i++)); do
    gnome_run gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.gnome.Shell.Extensions 2>/dev/null |
        grep -q true && break
    sleep 0.1
done

# As the README tells users without the Extensions app: corvale --settings.
open_preferences env XDG_CURRENT_DESKTOP=GNOME "$BUILD/app/linux/corvale" --settings &&
    ok "corvale --settings opened the preferences window" ||
    fail "corvale --settings: no preferences window: windows [$(window_titles)]"

drawn="3 monitors: A 1920×1080 at 0,1024; B 1280×1024 at 640,0; C 1600×900 at 1920,124. 4 live corner sides:"
runs="Corvale runs: its helper corvale-gnome has pid $child."
said() { grep -a "corvale: preferences:" "$GNOME_STATE/prefs.log" | tail -n 1 || true; }
for ((i = 0; i < 100; i++)); do
    [[ $(said) == *"$drawn"*"$runs"* ]] && break
    sleep 0.2
done
text=$(said)
[[ $text == *"$drawn"* && $text == *"at 1920,1024 pushed right"* ]] &&
    ok "the drawing shows the three monitors and four live corner sides, A's diagonal one among them" ||
    fail "the drawing says otherwise: [$text]"
[[ $text == *"$runs"* ]] && ok "the state line names the shell's child $child" ||
    fail "the state line says otherwise, want [$runs]: [$text]; children: $(pgrep -a corvale-gnome)"

# The switch Nearest turned on while the page is open: the child is asked
# again with the word, and the drawing shows the stretches it carries.
corvale_set nearest true
stretches="2 stretches carried to the nearest pixel: from 0,1024 to 640,1024 pushed up; from 1920,0 to 1920,124 pushed right."
for ((i = 0; i < 50; i++)); do
    [[ $(said) == *"$stretches"* ]] && break
    sleep 0.2
done
[[ $(said) == *"$stretches"* ]] && ok "with Nearest the drawing shows the stretches it carries" ||
    fail "with Nearest the drawing says otherwise: [$(said)]"
corvale_set nearest false

# Monitors moved while the page is open: it asks the child again and
# draws the new layout (the stairs of tests/support/layouts.txt).
layout $("$desktop" named stairs)
moved="3 monitors: A 1920×1080 at 0,0; B 1280×1024 at 1920,0; C 1600×900 at 3200,0."
for ((i = 0; i < 50; i++)); do
    [[ $(said) == *"$moved"* ]] && break
    sleep 0.2
done
[[ $(said) == *"$moved"* ]] && ok "the page draws the layout again when the monitors move" ||
    fail "the page kept the old layout: [$(said)]"
layout $diag

# Newer shells show the overview at start, where windows are only
# thumbnails: the screen is taken once it has closed (by itself, or
# closed once), of the focused window, the preferences.
overview() { drive eval 'Main.overview.visible || Main.overview.animationInProgress'; }
for ((i = 0; i < 50; i++)); do
    [[ $(overview) == false ]] && break
    sleep 0.2
done
[[ $(overview) == false ]] || drive eval 'Main.overview.hide()' >/dev/null
for ((i = 0; i < 50; i++)); do
    [[ $(overview) == false ]] && break
    sleep 0.2
done
sleep 1
rm -f "$shot"
answer=$(gnome_run gdbus call --session --dest org.gnome.Shell.Screenshot \
    --object-path /org/gnome/Shell/Screenshot --method org.gnome.Shell.Screenshot.ScreenshotWindow \
    true false false "$shot" 2>&1) || true
[[ -s $shot && $(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] &&
    ok "screenshot through the shell: $shot" || fail "no screenshot: $answer"

echo "# a helper that cannot start: corvale --show and the page say why"
helper=$corvale_prefix/libexec/corvale/$child_name
chmod -x "$helper"
kill -KILL "$(child_pid)"
why="could not start $helper"
for ((i = 0; i < 100; i++)); do
    report=$(gnome_run env XDG_CURRENT_DESKTOP=GNOME "$BUILD/app/linux/corvale" --show 2>&1) || true
    [[ $report == *"does not run (the extension says: not running: $why"*"starting it again at"* ]] && break
    sleep 0.1
done
[[ $report == *"does not run (the extension says: not running: $why"* ]] &&
    ok "corvale --show: $(grep -o 'does not run.*' <<<"$report")" ||
    fail "corvale --show does not say why the helper does not run: [$report]"
# The page reads its state line again every 5 s.
for ((i = 0; i < 100; i++)); do
    [[ $(said) == *"Corvale does not run right now: $why"* ]] && break
    sleep 0.2
done
line=$(said)
[[ $line == *"Corvale does not run right now: $why"*"starting it again at"* ]] &&
    ok "the state line: ${line#*Corvale does not run}" || fail "the state line does not say why: [$line]"
chmod +x "$helper"
timed_wait "the helper back" child_runs 10 && ok "the helper runs again once it can start" ||
    fail "no helper after it could start again"

finish
