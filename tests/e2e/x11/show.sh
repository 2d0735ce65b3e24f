#!/usr/bin/env bash
# corvale --show beside a running copy: it reports the copy's pid and
# words, and the copy keeps running and keeps carrying the pointer, with
# the display still its own. Without a copy it says so. Beside a stand-in
# holding the display, it reads the words of no process but this very
# program run by this user on this machine, and what it prints of a copy's
# words carries no control byte. Layout 1, layout coordinates for the pointer; the report
# speaks X root coordinates.
#
#   show.sh CORVALE STAND_IN_COPY
set -euo pipefail
CORVALE=$1 STAND_IN=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

scratch_dir scratch
desktop_up
use_layout layout1

# show NAME ARGS...: runs corvale ARGS (--show among them); it must exit 0
# nothing on stderr. The report is kept in $scratch/NAME.
show() {
    local name=$1 status=0
    shift
    "$CORVALE" "$@" >"$scratch/$name" 2>"$scratch/$name.err" || status=$?
    [[ $status == 0 && ! -s $scratch/$name.err ]] ||
        fail "--show $*: exit $status, stderr [$(cat "$scratch/$name.err")]"
}

# says NAME TEXT what: the report NAME holds the line TEXT.
says() {
    grep -qxF -- "$2" "$scratch/$1" && ok "$3" || fail "$3: no line [$2] in: $(cat "$scratch/$1")"
}

# A's top-right corner, pushed right: diagonally onto C, in root coordinates.
corner_line="  A top-right, pushed right -> C at $((1920 + DX)),$((-1 + DY))"

echo "# no copy running"
show alone --show
says alone "  no copy runs on this display" "alone: no copy reported"
says alone "$corner_line" "alone: A's top-right corner carried to C"
says alone "Words in effect (the defaults: no words given and no copy running):" "alone: the defaults"
says alone "  (no words: every setting at its default)" "alone: no default shown as if given"
grep -q nearest "$scratch/alone" && fail "alone: nearest named without the word" ||
    ok "alone: nothing of nearest without the word"
show nearest --show nearest
says nearest "  A right side, rows $((1 + DY))-$((199 + DY)), pushed right -> B at $((1920 + DX)),$((200 + DY))" \
    "--show nearest: A's right side above B carried to B's nearest pixel"
says nearest "  nearest" "--show nearest: the word among the words in effect"
grep -q "scale" "$scratch/alone" && fail "alone: scale named without the word" ||
    ok "alone: nothing of scale without the word"
show scale --show scale
says scale "  A right side, rows $((0 + DY))-$((1079 + DY)) -> B left side, rows $((200 + DY))-$((1223 + DY)) (x0.948)" \
    "--show scale: A's right side and B's left side, both spans and the ratio"
says scale "  scale" "--show scale: the word among the words in effect"

echo "# beside a running copy"
corvale_start corners lag 250
show beside --show
says beside "  a copy runs on this display: pid $corvale_pid, words: corners lag 250" \
    "beside: the copy's pid and words"
says beside "Words in effect (the running copy's):" "beside: its words are the ones in effect"
says beside "  corners lag 250" "beside: read as the copy reads them, no default shown as a word"
show asked --show corners
says asked "Words in effect (the words given):" "--show corners: the words given are shown"
says asked "  moves start only from the few pixels at each corner of a monitor" \
    "--show corners: corners mode"
# --show's letters never join a word before it: "corner --show" would
# read "cornershow", and "corners", if --show were read with the words.
show joined corner --show
says joined "  moves start anywhere on an edge with another monitor just beyond it" \
    "--show after 'corner': --show is no part of the words"

wait_ticks
still_running "$corvale_pid" && ok "the copy keeps running after --show" ||
    fail "the copy ended after --show: $(cat "$corvale_out/stderr")"
check_case 1915,3 1919,0 1920,-1 "the copy still carries A's top-right corner diagonally to C"
# Its display is still its own: a newer copy takes it over as ever.
"$CORVALE" >/dev/null 2>&1 &
newer=$!
# Within 20 s, however busy the machine.
for ((i = 0; i < 400; i++)); do still_running "$corvale_pid" || break; sleep 0.05; done
still_running "$corvale_pid" && fail "the copy did not give way to a newer one" ||
    ok "the copy gives way to a newer one, as before"
kill -TERM "$newer"
wait "$newer" || true
corvale_pid=

echo "# beside a copy with terminal escapes in its words"
corvale_start corners $'\e]0;owned\a' $'\e[2J'
show escapes --show
says escapes "  a copy runs on this display: pid $corvale_pid, words: corners ?]0;owned? ?[2J" \
    "escapes: the copy's words are printed with '?' for each control byte"
LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$scratch/escapes" &&
    fail "escapes: a control byte reached the terminal" || ok "escapes: no control byte printed"
corvale_stop

echo "# beside a stand-in: only this very program of this user is read"
# Any process the stand-in may name; one that calls itself corvale, with
# escapes in its words; and a real copy.
sleep 300 &
stranger=$!
cp "$(command -v bash)" "$scratch/corvale"
# It waits in a builtin, on a FIFO no one writes, so it has no child.
mkfifo "$scratch/never"
"$scratch/corvale" -c 'read -rt 301 _ <>"$0"' "$scratch/never" $'\e]0;owned\a' &
named=$!
# The real copy is stopped, so that losing the display to the stand-in
# does not end it.
corvale_start lag 250
real=$corvale_pid
corvale_pid=
kill -STOP "$real"
declare -A pids=([stranger]=$stranger [named]=$named [real]=$real)
# stand_in_holds FILE: the stand-in says in FILE that it holds the
# display, within 20 s however busy the machine.
stand_in_holds() {
    local i
    for ((i = 0; i < 400; i++)); do grep -qs held "$1" && return 0; sleep 0.05; done
    return 1
}
unknown="  a copy runs on this display (it names no pid of a corvale on this machine)"
# Each row: PID MACHINE WANT what, the stand-in naming the pid of that
# process and that machine ("here" for this one). The stand-in takes the
# display from the real copy.
while read -r process machine want what; do
    [[ -n $process ]] || continue
    [[ $machine == here ]] && machine=$(uname -n)
    # Each row's stand-in writes a file of its own: a poll of a shared
    # file could read the previous row's "held" before this one opens it.
    said="$scratch/stand_in_$process.$machine"
    "$STAND_IN" "${pids[$process]}" "$machine" >"$said" 2>&1 &
    stand_in=$!
    timed_wait "the stand-in holds the display" stand_in_holds "$said" ||
        die "the stand-in did not take the display: $(cat "$said")"
    show "stand_in_$process" --show
    if [[ $want == unknown ]]; then
        says "stand_in_$process" "$unknown" "$what"
    else
        says "stand_in_$process" "  a copy runs on this display: pid $real, words: lag 250" "$what"
    fi
    kill -TERM "$stand_in"
    wait "$stand_in" || true
done <<'ROWS'
stranger here              unknown  a pid that is no corvale is not read
named    here              unknown  a process that only calls itself corvale is not read
real     elsewhere.example unknown  a copy named with another machine is not read
real     here              read     a copy of this program of this user is read
ROWS
kill -TERM "$stranger" "$named"
kill -KILL "$real"
finish
