#!/usr/bin/env bash
# An upgrade while the user is logged in: the running shell keeps the
# extension code it loaded, but the child it starts next is the one now
# installed. Two builds of this source that differ only in the protocol
# version, each installed over the other while the shell runs: the
# mismatch is named once in the journal, then the extension waits quietly
# (no restarts, no pushes answered), in both directions.
#
#   upgrade.sh host|trixie BUILD_DIR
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
major=$(flavour_major "$FLAVOUR")

# The second build: the same source and compiler, one protocol version on.
# The version this build speaks, as its child names it.
this=$(echo "hello 0" | "$BUILD/app/gnome_child/corvale-gnome")
this=${this#hello }
[[ $this =~ ^[0-9]+$ ]] || die "the child of $BUILD names no protocol version: $this"
next=$((this + 1))
next_build=$BUILD/protocol-next
# The shells' runs of this test may overlap: one builds it at a time.
exec {build_lock}>"$BUILD/protocol-next.lock"
flock "$build_lock"
cmake -S "$gnome_repo_root" -B "$next_build" -G Ninja \
    -DCMAKE_BUILD_TYPE="$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$BUILD/CMakeCache.txt")" \
    -DCMAKE_CXX_COMPILER="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$BUILD/CMakeCache.txt")" \
    -DCORVALE_TESTS=OFF -DCORVALE_GNOME_PROTOCOL_INSTEAD="$next" >/dev/null || die "configure $next_build"
nice cmake --build "$next_build" >/dev/null || die "build $next_build"
flock -u "$build_lock"
for build in "$BUILD" "$next_build"; do
    echo "$build: the child answers \"$(echo "hello 0" | "$build/app/gnome_child/$child_name")\""
done

# corvale_from BUILD: the shell up with that build installed and enabled.
corvale_from() {
    BUILD=$1 corvale_install "$major"
    GNOME_PREFIX=$corvale_prefix
    gnome_up "$FLAVOUR" "$uuid" || die "GNOME Shell ($FLAVOUR) did not come up"
    child_runs 20 || die "no corvale-gnome child: $(tail -n 5 "$GNOME_STATE/shell.log")"
    layout $diag
}

upgrade_lines() { grep -a -c 'log out and in to finish the upgrade' "$GNOME_STATE/shell.log" || true; }

# upgrade_to BUILD OURS THEIRS: BUILD installed over the running one; the
# child, ended, is started again from BUILD's files and speaks THEIRS to
# the extension's OURS.
upgrade_to() {
    local build=$1 ours=$2 theirs=$3 what="extension $2, child $3" old line
    echo "# $what"
    push_case 1919,1024 4,0 1920,1023 "$what: before the upgrade, A's top-right carries onto C"
    cmake --install "$build" --prefix "$corvale_prefix" >/dev/null || die "cmake --install $build"
    old=$(child_pid)
    kill -KILL "$old"
    child_gone "$old" || die "child $old does not end"
    for _ in $(seq 50); do
        [[ $(upgrade_lines) -ge 1 ]] && break
        sleep 0.1
    done
    line=$(grep -a 'log out and in to finish the upgrade' "$GNOME_STATE/shell.log" | head -n 1)
    [[ $line == *"corvale: the child speaks protocol $theirs, this extension $ours: log out and in to finish the upgrade" ]] &&
        ok "$what: logged \"${line#*corvale: }\"" || fail "$what: logged \"$line\""

    # Longer than the first restarts would take, a settings change (which
    # restarts a child at once), the screen locked and unlocked (which
    # disables and enables the extension): no child stays, no line more.
    sleep 4
    corvale_set poll 150
    drive eval "Main.sessionMode.pushMode('unlock-dialog')" >/dev/null
    drive eval "Main.sessionMode.popMode('unlock-dialog')" >/dev/null
    sleep 3
    [[ -z $(child_pid) ]] && ok "$what: no child runs" || fail "$what: child $(child_pid) runs"
    [[ $(upgrade_lines) == 1 ]] && ok "$what: named once" || fail "$what: named $(upgrade_lines) times"
    # One restart: the one after the kill, which met the new child.
    local restarts
    restarts=$(grep -a 'corvale: ' "$GNOME_STATE/shell.log" | grep -a 'starting it again' || true)
    [[ $(grep -c . <<<"$restarts") == 1 ]] && ok "$what: no restart after it" || fail "$what: restarts: $restarts"
    push_case 1919,1024 4,0 1919,1024 "$what: a push at A's top-right is left alone"
}

corvale_from "$BUILD"
upgrade_to "$next_build" "$this" "$next"
gnome_down

corvale_from "$next_build"
upgrade_to "$BUILD" "$next" "$this"
finish
