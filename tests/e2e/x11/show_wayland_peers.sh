#!/usr/bin/env bash
# corvale --show in a GNOME Wayland session, beside what other programs of
# the user can put in its way: a gdbus on PATH that answers as the shell
# does (the shell's pid is a plain process with no child, so --show reads
# what the extension last said in the runtime folder), and at that state
# path a symlink, a FIFO, a line with terminal escapes. Then a gdbus that
# closes its output and lives on, with a child of its own. --show must
# end in time, read only a regular file of this user, print no control
# byte, and leave no helper behind. No display is needed.
#
#   show_wayland_peers.sh CORVALE
set -euo pipefail
CORVALE=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

scratch_dir scratch
mkdir -m 700 "$scratch/bin" "$scratch/run"

# The stand-in shell: any process; it has no children.
sleep 300 &
shell=$!

cat >"$scratch/bin/gdbus" <<FAKE
#!/usr/bin/env bash
# gdbus as the shell's session bus answers it; "linger" closes its output
# and lives on, with a child that outlives it.
if [[ -e $scratch/linger ]]; then
    exec >&-
    sleep 120 &
    echo \$! >"$scratch/linger.child"
    echo \$\$ >"$scratch/linger.self"
    sleep 120
    exit 0
fi
case " \$* " in
    *" org.freedesktop.DBus.GetId "*) echo "('fake',)" ;;
    *" ShellVersion "*) echo "(<'43.9'>,)" ;;
    *" org.gnome.Shell.Extensions.GetExtensionInfo "*) echo "({'state': <1.0>},)" ;;
    *" org.freedesktop.DBus.GetConnectionUnixProcessID "*) echo "(uint32 $shell,)" ;;
    *) exit 1 ;;
esac
FAKE
chmod +x "$scratch/bin/gdbus"
state=$scratch/run/corvale-gnome-$shell.state

# show NAME: runs corvale --show in the session, in the background with
# its own output file; it must end within 20 s.
show() {
    local name=$1 i pid
    env PATH="$scratch/bin:$PATH" XDG_RUNTIME_DIR="$scratch/run" XDG_SESSION_TYPE=wayland \
        WAYLAND_DISPLAY=wayland-fake XDG_CURRENT_DESKTOP=GNOME \
        "$CORVALE" --show >"$scratch/$name.out" 2>&1 &
    pid=$!
    for ((i = 0; i < 400; i++)); do still_running "$pid" || break; sleep 0.05; done
    if still_running "$pid"; then
        kill -KILL "$pid"
        wait "$pid" || true
        fail "$name: --show did not end within 20 s"
        return 1
    fi
    wait "$pid" || fail "$name: --show exited $?"
}

child_line() { grep 'its helper corvale-gnome' "$scratch/$1.out" || true; }

echo "# what sits at the state path"
printf 'root:x:0:0:root:/root:/bin/bash\n' >"$scratch/secret"
printf 'not running: \e]0;owned\a\e[2Jgone; starting it again at 12:00:00\n' >"$scratch/escapes"
while read -r kind want what; do
    [[ -n $kind ]] || continue
    rm -f "$state"
    case $kind in
        regular) printf 'not running: it ended; starting it again at 12:00:00\n' >"$state" ;;
        symlink) ln -s "$scratch/secret" "$state" ;;
        fifo) mkfifo "$state" ;;
        escapes) cp "$scratch/escapes" "$state" ;;
    esac
    show "$kind" || continue
    line=$(child_line "$kind")
    case $want in
        said) [[ $line == *"(the extension says: not running: it ended; starting it again at 12:00:00)" ]] ;;
        silent) [[ $line == "  its helper corvale-gnome does not run" ]] ;;
        cleaned) [[ $line == *"the extension says: not running: ?]0;owned??[2Jgone;"* ]] &&
            ! LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$scratch/$kind.out" ;;
    esac && ok "$what: [$line]" || fail "$what: [$line] in: $(cat "$scratch/$kind.out")"
done <<'ROWS'
regular  said     a regular file of this user is read
symlink  silent   a symlink is not followed
fifo     silent   a FIFO neither hangs --show nor is read
escapes  cleaned  terminal escapes are printed as '?'
ROWS

echo "# a helper that closes its output and lives on"
rm -f "$state"
touch "$scratch/linger"
show linger && ok "--show ends although its helper lives on"
for ((i = 0; i < 100; i++)); do [[ -s $scratch/linger.child ]] && break; sleep 0.05; done
for who in self child; do
    pid=$(cat "$scratch/linger.$who" 2>/dev/null || true)
    gone=yes
    for ((i = 0; i < 100; i++)); do
        [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null && gone=no
    if [[ $gone == yes ]]; then ok "the helper's $who is ended"; else
        kill -KILL "$pid" 2>/dev/null || true
        fail "the helper's $who (pid $pid) still runs"
    fi
done

kill -TERM "$shell"
finish
