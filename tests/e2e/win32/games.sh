#!/usr/bin/env bash
# corvale.exe beside a game over A: a stand-in in the foreground that
# hides the cursor (ShowCursor(FALSE)) or confines it to A (ClipCursor).
# Pushes into A's live top-right corner stay while it runs and are carried
# again once it ends, as with no stand-in at all. Then the wake-ups of
# corvale.exe while a hand pushes into that corner for 10 s, hidden and
# confined, beside those at a dead corner: printed for the record.
#
#   games.sh CORVALE_EXE POKE_EXE GAME_EXE
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
game_exe=$3
game_pid=

stop_game() {
    if [[ -n $game_pid ]]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    game_pid=
}
trap 'cleanup; stop_game' EXIT

# start_game MODE: up once it says so, in a file of its own.
start_game() {
    local out i
    out=$(mktemp /tmp/corvale-game.XXXXXX)
    wine "$game_exe" "$1" >"$out" 2>&1 &
    game_pid=$!
    for ((i = 0; i < 300; i++)); do
        grep -q ready "$out" && break
        sleep 0.1
    done
    rm -f "$out"
    ((i < 300)) || { fail "the stand-in game ($1) did not come up"; finish; }
}

# corner_push N WANT what: pushed into one of A's two right-hand corners
# as a mouse pushes, up into the top one for odd N and down into the
# bottom one for even N (Wine skips a move to where it last put the
# cursor, so two moves in a row go to different places); the pointer must
# end at WANT, or at the corner for "stays".
corner_push() {
    local from=1915,40 by=4,-60 at=1919,0 want=$2 try
    if (($1 % 2 == 0)); then from=1915,1040 by=4,60 at=1919,1079; fi
    [[ $want == stays ]] && want=$at
    for ((try = 0; try < 5; try++)); do
        place "${from%,*}" "${from#*,}"
        pointer_reaches "$from" 1 && break
    done
    settle
    nudge "${by%,*}" "${by#*,}"
    lands_at "$at" "$want" "$3"
}

# Wake-ups of corvale.exe so far: context switches of all its threads.
corvale_exe_switches() {
    local status key value runs=0
    for status in /proc/"$corvale_pid"/task/*/status; do
        while read -r key value; do
            [[ $key == *ctxt_switches: ]] && runs=$((runs + value))
        done <"$status" 2>/dev/null
    done
    echo "$runs"
}

# switches_while_pushing FROM_X FROM_Y DX DY: corvale.exe's context
# switches while a hand pushes that way 100 times a second for 10 s.
switches_while_pushing() {
    local before
    place "$1" "$2"
    settle
    before=$(corvale_exe_switches)
    "$(pointer_helper)" push 100 10 "$3" "$4"
    echo $(($(corvale_exe_switches) - before))
}

#            +---------+
#            |    C    |
#  +----+----*---------+     * = A's right-hand corners: pushed up from
#  | D  |    A    |              the top one, diagonally onto C; down from
#  |    |         +-------+      the bottom one, diagonally onto B
#  +----+---------*   B   |
#                 +-------+
wine_layout layout1
start_corvale
carried() { (($1 % 2)) && echo 1920,-1 || echo 1920,1080; }
echo "# no stand-in: carried as before"
for i in 1 2; do corner_push $i "$(carried $i)" "no stand-in, push $i: carried across"; done
for mode in hidden confined; do
    echo "# a stand-in that keeps the cursor $mode"
    start_game "$mode"
    for i in 1 2; do corner_push $i stays "$mode, push $i: stays in A's corner"; done
    stop_game
    for i in 1 2; do corner_push $i "$(carried $i)" "$mode stand-in ended, push $i: carried across"; done
done

# The mouse reaches corvale.exe under Wine only over a window of Wine's,
# here the stand-in's over A: the dead place pushed into is A's top edge,
# where nothing lies above, with the same stand-in running.
echo "# context switches of corvale.exe, pushing 100 times a second for 10 s"
for mode in hidden confined; do
    start_game "$mode"
    echo "# $mode, dead edge (A's top, nothing above): $(switches_while_pushing 900 5 0 -3)"
    echo "# $mode, live corner (A's top-right): $(switches_while_pushing 1919 5 0 -3)"
    [[ $(pointer) == 1919,0 ]] && ok "$mode: 10 s of pushing, still in A's corner" ||
        fail "$mode: 10 s of pushing: pointer at $(pointer), want 1919,0"
    stop_game
done
stop_corvale
finish
