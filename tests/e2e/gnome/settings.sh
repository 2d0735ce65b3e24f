#!/usr/bin/env bash
# Settings changed with gsettings while the shell runs: the child starts
# again at once with the new words (the words the other builds take on
# their command line; never "lag 0"), and the lag holds a second corner
# move until it has passed, then makes it.
#
#   settings.sh FLAVOUR BUILD_DIR      (FLAVOUR: one of tests/desktop/gnome/flavours)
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

corvale_up
layout $diag
[[ $(child_words) == "poll 100" ]] && ok "defaults: poll 100" || fail "default words: $(child_words)"

# expect_words KEY VALUE WORDS: after the change a new child runs with WORDS.
expect_words() {
    local before
    before=$(child_pid)
    corvale_set "$1" "$2"
    if child_gone "$before" && child_runs && [[ $(child_words) == "$3" ]]; then
        ok "$1 $2: a new child with \"$3\""
    else
        fail "$1 $2: child $(child_pid || echo none) with \"$(child_words 2>/dev/null)\", want \"$3\""
    fi
}

echo "# lag"
expect_words lag 1000 "lag 1000 poll 100"
corvale_ready || fail "lag 1000: the extension is not ready"
# The moments come from the pointer driver: when it sent each push, and
# when it saw the pointer land. The child cannot have made the first move
# before its push was sent, so the lag holds the second landing to at
# least 1000 ms after that, however late a loaded machine sees either.
place_at 1919,1024 1919,1034 || die "could not put the pointer on A's top-right"
first=$(drive landing 4 0 1920 1023 2000)
[[ $first == at\ * ]] && ok "lag 1000: the first corner move is made at once" ||
    fail "lag 1000: the first corner move: pointer at ${first#timeout }"
# The pointer now stands on C's bottom-left pixel: pushed down a moment
# later, it is carried back diagonally, but not before the lag has passed.
corvale_ready || fail "lag 1000: the extension is not ready after the first move"
second=$(drive landing 0 4 1919 1024 3000)
if [[ $first == at\ * && $second == at\ * ]]; then
    read -r _ first_sent first_seen <<<"$first"
    read -r _ second_sent second_seen <<<"$second"
    held=$(awk -v a="$first_sent" -v b="$second_seen" 'BEGIN { printf "%d", b - a }')
    pushed=$(awk -v a="$first_seen" -v b="$second_sent" 'BEGIN { printf "%d", b - a }')
    landed=$(awk -v a="$first_sent" -v b="$first_seen" 'BEGIN { printf "%d", b - a }')
    ((held >= 1000)) &&
        ok "lag 1000: the first move seen ${landed} ms after its push; a second corner push ${pushed} ms later is held, and carried ${held} ms after the first push" ||
        fail "lag 1000: the second corner move landed ${held} ms after the first push (the first seen ${landed} ms after its push, the second pushed ${pushed} ms after that)"
else
    fail "lag 1000: the held move was never made: pointer at ${second#timeout }"
fi

echo "# poll, lag 0, corners"
expect_words poll 50 "lag 1000 poll 50"
expect_words lag 0 "poll 50"
corvale_ready || fail "lag 0: the extension is not ready"
push_case 1919,1024 4,0 1920,1023 "lag 0: a corner move"
# A person's next push comes at once: only the barriers on the warp's
# path were down, and only until it landed.
nudge 0 4
pointer_reaches 1919,1024 1 && ok "lag 0: the next corner move at once" ||
    fail "lag 0: the next corner move: pointer at $(pointer)"
expect_words corners true "corners poll 50"
expect_words corners false "poll 50"

echo "# the preferences window"
open_preferences && ok "the preferences window opened: $(window_titles)" ||
    fail "no preferences window: the shell lists [$(window_titles)]"
# A child started again after a fault would have forgotten the lag.
no_child_faults
finish
