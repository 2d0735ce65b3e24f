#!/usr/bin/env bash
# Games over a monitor: a stand-in covers A and either shows no cursor (a
# game that hides the pointer and reads the mouse itself) or confines the
# pointer to itself with an active grab. Pushes into A's live top-right
# corner then stay; once the stand-in ends the same pushes are carried
# again, as they are with no stand-in at all. Then the wake-ups of corvale
# while a hand pushes into that corner for 10 s, hidden and confined,
# beside those at a dead corner: printed for the record, not judged.
# Layout coordinates.
set -euo pipefail
CORVALE=$1 GAME=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

#            +---------+
#            |    C    |
#  +----+----*---------+     * = A's top-right corner, pushed up:
#  | D  |    A    |              diagonally onto C
#  |    |         +-------+
#  +----+---------+   B   |
#                 +-------+
desktop_up
use_layout layout1
scratch_dir games
game_pid=

# game_up MODE: the stand-in over A, up once it says so (its own file per
# run, so no earlier run's word is read).
game_up() {
    local out=$games/$1.$RANDOM.out i
    "$GAME" "$1" "$DX" "$DY" 1920 1080 >"$out" 2>&1 &
    game_pid=$!
    for ((i = 0; i < 100; i++)); do
        [[ $(cat "$out" 2>/dev/null) == ready ]] && return 0
        still_running "$game_pid" || break
        sleep 0.05
    done
    die "stand-in game $1 did not come up: $(cat "$out")"
}

game_down() {
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=
}

# corner_push WANT what: the pointer on A's top-right corner's column,
# pushed up into the corner as a mouse pushes.
corner_push() {
    local want=$1 what=$2
    place 1919 5
    sleep "$case_settle"
    nudge 0 -10
    if [[ $want == stays ]]; then
        sleep "$case_stay"
        [[ $(pointer) == 1919,0 ]] && ok "$what" || fail "$what: pointer at $(pointer), want 1919,0"
    else
        pointer_reaches "$want" && ok "$what" || fail "$what: pointer at $(pointer), want $want"
    fi
}

corvale_start
echo "# no stand-in: carried as before"
for i in 1 2 3; do corner_push 1920,-1 "no stand-in, push $i: carried onto C"; done
for mode in hidden confined; do
    echo "# a stand-in that keeps the cursor $mode"
    game_up "$mode"
    for i in 1 2 3; do corner_push stays "$mode, push $i: stays in A's corner"; done
    game_down
    for i in 1 2 3; do corner_push 1920,-1 "$mode stand-in ended, push $i: carried onto C"; done
done

# switches_while_pushing FROM_X FROM_Y DX DY: corvale's context switches
# while a hand pushes that way 100 times a second for 10 s.
switches_while_pushing() {
    local before
    place "$1" "$2"
    sleep "$case_settle"
    before=$(corvale_switches)
    "$(pointer_helper)" push 100 10 "$3" "$4"
    echo $(($(corvale_switches) - before))
}

echo "# context switches of corvale, pushing 100 times a second for 10 s"
echo "# dead corner (D's top-left): $(switches_while_pushing -1275 5 -3 -3)"
for mode in hidden confined; do
    game_up "$mode"
    echo "# live corner, $mode: $(switches_while_pushing 1919 5 0 -3)"
    [[ $(pointer) == 1919,0 ]] && ok "$mode: 10 s of pushing, still in A's corner" ||
        fail "$mode: 10 s of pushing: pointer at $(pointer), want 1919,0"
    game_down
done
corvale_stop
finish
