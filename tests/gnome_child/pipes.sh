#!/usr/bin/env bash
# The GNOME child as the extension runs it: requests on its input, one
# answer line each, in order; it ends with its input, and with a signal.
set -uo pipefail
child=$1
failed=0
check() { if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: got '$2', want '$3'"; failed=1; fi; }

answers=$(printf '%s\n' 'monitors 0 1024 1920 1080 640 0 1280 1024 1920 124 1600 900' \
  'hit 1919 1024 1 0' 'nonsense' 'check 10 10' | timeout 5 "$child" lag 1000)
check "exit status when the input ends" "$?" 0
mapfile -t lines <<<"$answers"
check "four answers" "${#lines[@]}" 4
check "layout answered with barriers" "${lines[0]%% *}" barriers
check "push answered with the move" "${lines[1]}" "move 1920 1023"
check "nonsense answered stay" "${lines[2]}" stay
check "check answered stay" "${lines[3]}" stay

# Its settings are its argument words, never the folders on its path: a
# copy in a folder named after a word answers as its arguments say. Two
# pushes: A's top-right corner onto C, then straight across the middle of
# B's right edge onto C (a lag holds the second, corners mode refuses it).
pushes=$(printf '%s\n' 'monitors 0 1024 1920 1080 640 0 1280 1024 1920 124 1600 900' \
  'hit 1919 1024 1 0' 'hit 1919 500 1 0')
folders=$(mktemp -d)
while IFS='|' read -r folder words want; do
  mkdir -p "$folders/$folder"
  cp "$child" "$folders/$folder/corvale-gnome"
  # shellcheck disable=SC2086 # the words are split on purpose
  got=$(timeout 5 "$folders/$folder/corvale-gnome" $words <<<"$pushes" | tail -n 2 | paste -sd, -)
  check "from $folder/, words '$words': $got" "$got" "$want"
done <<'CASES'
flagship||move 1920 1023,move 1920 500
corners-test||move 1920 1023,move 1920 500
lag-2000||move 1920 1023,move 1920 500
poll-7|lag 1000|move 1920 1023,wait 100
plain|corners|move 1920 1023,stay
plain|lag 1000 poll 7|move 1920 1023,wait 7
CASES
rm -rf "$folders"

# Asked hello with any version, it names its own.
answer=$(echo 'hello 9999' | timeout 5 "$child")
[[ $answer =~ ^hello\ [0-9]+$ ]] && got=named || got="'$answer'"
check "hello answered with its own protocol version" "$got" named

# A line far longer than any request is answered once, as unreadable.
answers=$( { head -c 100000 /dev/zero | tr '\0' 'x'; echo; echo 'check 1 1'; } | timeout 5 "$child")
check "overlong line, then a request" "$answers" $'stay\nstay'

# A layout of 300 monitors in a row, each half a height below or above the
# last, far longer than a request: served on the first monitors the child
# takes, their corners given barriers like any layout's, never refused;
# then the next request as ever.
many="monitors"
for ((k = 0; k < 300; k++)); do many+=" $((k * 1920)) $((k % 2 * 540)) 1920 1080"; done
answers=$(printf '%s\n' "$many" 'check 1 1' | timeout 5 "$child")
mapfile -t lines <<<"$answers"
read -ra set <<<"${lines[0]}"
check "300 monitors answered with barriers" "${set[0]}:$((${#set[@]} > 1))" barriers:1
check "300 monitors, then a request" "${lines[1]:-}" stay

# SIGTERM ends it at once with status 0, while it waits for input.
coproc CHILD { exec "$child"; }
pid=$CHILD_PID
sleep 0.2
kill -TERM "$pid"
wait "$pid"
check "SIGTERM ends it with 0" "$?" 0

# It ends when its parent dies, even by SIGKILL, with its pipes left open.
fifo=$(mktemp -u)
mkfifo "$fifo"
bash -c "exec 3<>'$fifo'; '$child' <&3 >/dev/null & echo \$! > '$fifo.pid'; sleep 60" &
parent=$!
for _ in $(seq 50); do [[ -s $fifo.pid ]] && break; sleep 0.1; done
grandchild=$(cat "$fifo.pid")
# Only once it waits for its first request has it asked to end with its
# parent (a slow start, as under a sanitizer, may not be there yet).
for _ in $(seq 100); do [[ $(cat "/proc/$grandchild/wchan" 2>/dev/null) == pipe_read ]] && break; sleep 0.1; done
kill -KILL "$parent"
wait "$parent" 2>/dev/null
gone=no
for _ in $(seq 50); do kill -0 "$grandchild" 2>/dev/null || { gone=yes; break; }; sleep 0.1; done
check "ends with its parent" "$gone" yes
rm -f "$fifo" "$fifo.pid"
exit $failed
