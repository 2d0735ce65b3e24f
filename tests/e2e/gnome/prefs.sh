#!/usr/bin/env bash
# The preferences window on a real GNOME Shell: opened as a user opens it
# (gnome-extensions prefs), it draws the monitors with the live corners the
# installed child plans for them and says that Corvale runs, naming the
# child the shell started. A screenshot taken through the shell is kept
# under the build folder as evidence:
#
#   BUILD_DIR/gnome-prefs-FLAVOUR.png
#
#   prefs.sh host|trixie BUILD_DIR
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

#             +---------+
#             |    B    |+---------+
#             |         ||    C    |
#  +----------+--------*++---------+
#  |        A          |
#  +-------------------+
diag="0,1024,1920,2104 640,0,1920,1024 1920,124,3520,1024"
shot=$BUILD/gnome-prefs-$FLAVOUR.png

corvale_up
layout $diag
child=$(child_pid)

gnome_run gnome-extensions prefs "$uuid" || die "gnome-extensions prefs $uuid failed"

# window_titles: the titles of the shell's windows, one line.
window_titles() {
    drive eval 'global.get_window_actors().map(a => a.meta_window.get_title()).join("|")'
}
for ((i = 0; i < 300; i++)); do
    [[ $(window_titles) == *Corvale* ]] && break
    sleep 0.1
done
[[ $(window_titles) == *Corvale* ]] && ok "the preferences window opened" ||
    fail "no preferences window: windows [$(window_titles)]"

# The window as a screen reader reads it: the drawing's words and the
# state line.
window_text() { gnome_run gjs -m "$(dirname "${BASH_SOURCE[0]}")/read_window.js" "$1" 2>/dev/null || true; }
drawn="3 monitors: A 1920×1080 at 0,1024; B 1280×1024 at 640,0; C 1600×900 at 1920,124. 4 live corner sides:"
runs="Corvale runs: its helper corvale-gnome has pid $child."
# The preferences run in the shell's extensions service.
for ((i = 0; i < 50; i++)); do
    text=$(window_text org.gnome.Shell.Extensions)
    [[ $text == *"$drawn"* && $text == *"$runs"* ]] && break
    sleep 0.2
done
[[ $text == *"$drawn"* && $text == *"at 1920,1024 pushed right"* ]] &&
    ok "the drawing shows the three monitors and four live corner sides, A's diagonal one among them" ||
    fail "the drawing says otherwise: $(grep -a monitors <<<"$text")"
[[ $text == *"$runs"* ]] && ok "the state line names the shell's child $child" ||
    fail "the state line says otherwise: $(grep -a Corvale <<<"$text")"

# The window has drawn by now; a frame later it is on the screen.
sleep 1
rm -f "$shot"
answer=$(gnome_run gdbus call --session --dest org.gnome.Shell.Screenshot \
    --object-path /org/gnome/Shell/Screenshot --method org.gnome.Shell.Screenshot.Screenshot \
    false false "$shot" 2>&1) || true
[[ -s $shot && $(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] &&
    ok "screenshot through the shell: $shot" || fail "no screenshot: $answer"

finish
