#!/usr/bin/env bash
# corvale --show beside a running copy: it reports the copy's pid and
# words, and the copy keeps running and keeps carrying the pointer, with
# the display still its own. Without a copy it says so. Beside a stand-in
# holding the display, it reads the words of no process but a corvale of
# this machine. Layout 1, layout coordinates for the pointer; the report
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

echo "# beside a stand-in: only a corvale of this machine is read"
# Any process the stand-in may name, and one named corvale.
sleep 300 &
stranger=$!
cp "$(command -v sleep)" "$scratch/corvale"
"$scratch/corvale" 301 &
named=$!
declare -A pids=([stranger]=$stranger [named]=$named)
# stand_in_holds FILE: the stand-in says in FILE that it holds the
# display, within 20 s however busy the machine.
stand_in_holds() {
    local i
    for ((i = 0; i < 400; i++)); do grep -qs held "$1" && return 0; sleep 0.05; done
    return 1
}
unknown="  a copy runs on this display (it names no pid of a corvale on this machine)"
# Each row: PID MACHINE WANT what, the stand-in naming the pid of that
# process and that machine ("here" for this one).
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
        says "stand_in_$process" "  a copy runs on this display: pid $named, words: 301" "$what"
    fi
    kill -TERM "$stand_in"
    wait "$stand_in" || true
done <<'ROWS'
stranger here              unknown  a pid that is no corvale is not read
named    elsewhere.example unknown  a corvale of another machine is not read
named    here              read     a corvale of this machine is read
ROWS
kill -TERM "$stranger" "$named"

finish
