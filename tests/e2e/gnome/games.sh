#!/usr/bin/env bash
# A game over A: a stand-in GTK window full screen on A that sets no
# cursor image, so the shell shows none. Pushes into A's live top-right
# corner then stay; once the stand-in ends the same pushes are carried
# again, as they are with no stand-in. Then the child's wake-ups while a
# hand pushes into that corner for 10 s beside those at a dead corner,
# printed for the record. Stage pixels.
#
# GNOME Shell 48 (trixie) was seen, in some runs, to keep showing the last
# cursor over a client that has since hidden it; the extension is then
# rightly told it shows. Where the shell shows a cursor over the stand-in
# the hidden cases are skipped, and said so.
#
#   games.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
set -euo pipefail
FLAVOUR=$1 BUILD=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
game_js=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/stand_in_game.js
game_pid=

#             +---------+
#             |    B    |+---------+
#             |         ||    C    |
#  +----------+--------*++---------+     * = A's top-right pixel, pushed
#  |        A          |                     right: diagonally onto C
#  +-------------------+
diag=$("$desktop" named diagonal)

# game_up: the stand-in full screen on A, up once it says so (a file of
# its own each time, so no earlier run's word is read).
game_up() {
    local out i
    out=$(mktemp "$GNOME_STATE/game.XXXXXX")
    (GSK_RENDERER=cairo gnome_exec env GSK_RENDERER=cairo gjs -m "$game_js" 0 1024) >"$out" 2>&1 &
    game_pid=$!
    for ((i = 0; i < 200; i++)); do
        grep -q ready "$out" && return 0
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    die "the stand-in game did not come up: $(cat "$out")"
}

game_down() {
    kill -TERM "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

sprite_js="(() => {
    const t = global.backend?.get_cursor_tracker?.() ?? imports.gi.Meta.CursorTracker.get_for_display(global.display);
    return (t.get_pointer_visible() ? 'visible' : 'hidden') + ', sprite ' + (t.get_sprite() ? 'set' : 'none');
})()"

# the_cursor_hides: with the pointer over the stand-in, waits (up to 10 s)
# until the shell shows no cursor there.
the_cursor_hides() {
    local i state
    place_at 900,1500 900,1600 || true
    for ((i = 0; i < 100; i++)); do
        state=$(drive eval "${sprite_js//$'\n'/ }")
        [[ $state == *hidden* || $state == *"sprite none"* ]] && return 0
        sleep 0.1
    done
    echo "# the shell's cursor over the stand-in: $state"
    return 1
}

corner_push() { push_case 1919,1024 4,0 "$1" "$2"; }

corvale_up
layout $diag
echo "# no stand-in: carried as before"
for i in 1 2 3; do corner_push 1920,1023 "no stand-in, push $i: carried onto C"; done
echo "# a stand-in that shows no cursor over A"
game_up
corvale_ready || fail "the extension is not ready beside the stand-in"
if the_cursor_hides; then
    hides=1
    echo "# the shell's cursor over the stand-in: $(drive eval "${sprite_js//$'\n'/ }")"
    for i in 1 2 3; do corner_push 1919,1024 "hidden, push $i: stays in A's corner"; done
else
    hides=''
    echo "skip GNOME Shell $GNOME_VERSION shows a cursor over the stand-in that hides it: no hidden case"
fi
game_down
place_at 900,1500 900,1600 || true
echo "# the shell's cursor once the stand-in ended: $(drive eval "${sprite_js//$'\n'/ }")"
for i in 1 2 3; do corner_push 1920,1023 "stand-in ended, push $i: carried onto C"; done

# child_switches: the child's context switches so far.
child_switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$(child_pid)/status"; }
# pushing_for_10s AT DX,DY: pushes as fast as the driver takes them for
# 10 s; prints how many and the child's switches meanwhile.
pushing_for_10s() {
    local before pushes=0 end=$((${EPOCHREALTIME/./} + 10000000))
    place_at "$1" "$(spot_for "$1" "$2")" || true
    before=$(child_switches)
    while ((${EPOCHREALTIME/./} < end)); do
        nudge "${2%,*}" "${2#*,}"
        pushes=$((pushes + 1))
    done
    echo "$pushes pushes, $(($(child_switches) - before)) context switches of the child"
}
if [[ -n $hides ]]; then
    echo "# pushing for 10 s"
    echo "# dead corner (A's bottom-left, pushed left): $(pushing_for_10s 0,2103 -4,0)"
    game_up
    the_cursor_hides || fail "the shell still shows a cursor over the stand-in"
    echo "# live corner, hidden: $(pushing_for_10s 1919,1024 4,0)"
    [[ $(pointer) == 1919,1024 ]] && ok "hidden: 10 s of pushing, still in A's corner" ||
        fail "hidden: 10 s of pushing: pointer at $(pointer), want 1919,1024"
    game_down
fi
no_child_faults
finish
