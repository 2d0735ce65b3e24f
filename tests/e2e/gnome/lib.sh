# Shared by the GNOME end-to-end tests: the Corvale extension, installed
# from the build tree into a private prefix, enabled in a headless GNOME
# Shell (tests/desktop/gnome/shell.sh: host = GNOME 43; trixie, forky and
# sid = GNOME 48, 50 and 51 in cached Debian roots), its child started by
# it; the pointer pushed as a mouse pushes it. Source it after setting
# FLAVOUR (one of gnome_flavours) and BUILD (the cmake build folder).

source "$(dirname "${BASH_SOURCE[0]}")/../../desktop/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../desktop/gnome/shell.sh"

# The extension's uuid and its child's name, where the build takes them from.
gnome_facts=$(dirname "${BASH_SOURCE[0]}")/../../../cmake/gnome_extension.cmake
uuid=$(sed -n 's/^set(CORVALE_GNOME_EXTENSION_UUID \(.*\))$/\1/p' "$gnome_facts")
[[ -n $uuid ]] || { echo "FAIL no extension uuid in cmake/gnome_extension.cmake"; exit 1; }
child_name=$(sed -n 's/^set(CORVALE_GNOME_CHILD_NAME \(.*\))$/\1/p' "$gnome_facts")
[[ -n $child_name ]] || { echo "FAIL no child name in cmake/gnome_extension.cmake"; exit 1; }
BUILD=$(cd "$BUILD" && pwd)

# Every wait a check makes is timed (harness.sh's timed_wait), into
# $BUILD/gnome-waits.log unless CORVALE_WAIT_LOG names another file.
wait_log=${CORVALE_WAIT_LOG:-$BUILD/gnome-waits.log}
# A move must land within 10 s, not the harness's 2 s: on a loaded
# machine each look at the pointer is a round trip through the shell.
case_reach=10
corvale_prefix=
corvale_ext=

die() { echo "FAIL $*"; exit 1; }

# The build installed into a prefix of its own for this flavour, with the
# entry file its shell loads (ES module from 45 on, script before): the
# package's own install rules, not a copy made by hand.
corvale_install() {
    local major=$1
    corvale_prefix=$BUILD/gnome-test-prefix/$major
    rm -rf "$corvale_prefix"
    cmake --install "$BUILD" --prefix "$corvale_prefix" >/dev/null ||
        die "cmake --install $BUILD --prefix $corvale_prefix"
    corvale_ext=$corvale_prefix/share/gnome-shell/extensions/$uuid
    sh "$corvale_prefix/libexec/corvale/link-gnome-entry" "$corvale_ext" "$major" ||
        die "link-gnome-entry $major"
}

# The shell's major version, without starting it: the version of the
# gnome-shell package installed where that flavour runs.
flavour_major() {
    local root version
    root=$(gnome_root "$1") || return 1
    version=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Version}' gnome-shell) || return 1
    version=${version#*:}
    echo "${version%%.*}"
}

# A shell with Corvale enabled at start; waits for its child.
corvale_up() {
    corvale_install "$(flavour_major "$FLAVOUR")"
    GNOME_PREFIX=$corvale_prefix
    gnome_up "$FLAVOUR" "$uuid" || die "GNOME Shell ($FLAVOUR) did not come up"
    echo "# GNOME Shell $GNOME_VERSION ($FLAVOUR), extension entry $(readlink "$corvale_ext/extension.js")"
    # The extension loads its module asynchronously, after the shell
    # answers: on a loaded machine that takes seconds.
    timed_wait "a child at start" child_runs 20 || die "no corvale-gnome child: $(tail -n 5 "$GNOME_STATE/shell.log")"
}

# The extension as the shell holds it: its child greeted, told the layout
# the shell has now, nothing asked or due, no warp in flight, and every
# barrier of the child's set up. Asked through the shell's Eval, of the
# extension's debugState().
corvale_state_js="(() => {
    const c = Main.extensionManager.lookup('$uuid')?.stateObj?.debugState?.();
    if (!c) return 'no extension object';
    if (!c.running) return 'no child';
    const m = Main.layoutManager.monitors.map(({x, y, width, height}) => [x, y, width, height].join(',')).join(' ');
    const told = c.toldMonitors.map(({x, y, width, height}) => [x, y, width, height].join(',')).join(' ');
    if (!c.greeted || c.monitorsDirty || told !== m) return 'the layout not told';
    if (c.asked || c.busy) return 'busy';
    if (!c.barrierLines || c.barriers.length !== c.barrierLines.length) return 'barriers not up';
    return 'ready';
})()"

# corvale_ready [SECONDS]: waits until the extension is ready for a push
# (30 s at most: a loaded machine's shell takes seconds to settle a layout).
corvale_ready() { timed_wait "the extension ready" corvale_ready_within "${1:-30}"; }
corvale_ready_within() {
    local state end=$((${EPOCHREALTIME/./} + $1 * 1000000))
    while ((${EPOCHREALTIME/./} < end)); do
        state=$(drive eval "${corvale_state_js//$'\n'/ }")
        [[ $state == '"ready"' ]] && return 0
        sleep 0.05
    done
    echo "# the extension is not ready: $state" >&2
    return 1
}

# corvale_up_standin: as corvale_up, but the installed metadata points at
# a copy of the test-only stand-in child (standin-child), which runs the
# installed child; its mode file starts as "good". Sets standin_dir.
corvale_up_standin() {
    corvale_install "$(flavour_major "$FLAVOUR")"
    standin_dir=$corvale_prefix/standin
    mkdir -p "$standin_dir"
    cp "$(dirname "${BASH_SOURCE[0]}")/standin-child" "$standin_dir/"
    echo "$corvale_prefix/libexec/corvale/$child_name" >"$standin_dir/child"
    echo good >"$standin_dir/mode"
    sed -i "s|\"corvale-child\": \"[^\"]*\"|\"corvale-child\": \"$standin_dir/standin-child\"|" \
        "$corvale_ext/metadata.json"
    GNOME_PREFIX=$corvale_prefix
    gnome_up "$FLAVOUR" "$uuid" || die "GNOME Shell ($FLAVOUR) did not come up"
    echo "# GNOME Shell $GNOME_VERSION ($FLAVOUR), extension entry $(readlink "$corvale_ext/extension.js")"
    standin_runs 20 || die "no stand-in child: $(tail -n 5 "$GNOME_STATE/shell.log")"
}

# The stand-in's pid (its comm is its interpreter's: it is known by its
# path), and a wait for one to run.
standin_pid() { pgrep -n -P "$GNOME_PID" -f "^bash $standin_dir/standin-child" || true; }
standin_runs() {
    local i
    for ((i = 0; i < ${1:-5} * 10; i++)); do
        [[ -n $(standin_pid) ]] && return 0
        sleep 0.1
    done
    return 1
}

corvale_set() {
    gnome_run gsettings --schemadir "$corvale_ext/schemas" set org.gnome.shell.extensions.corvale "$1" "$2"
}

# The shell's child, if one runs (its pid; else nothing).
child_pid() { pgrep -n -P "$GNOME_PID" -x "$child_name" || true; }

# child_runs [SECONDS]: waits for a child (one that is not stopped).
child_runs() {
    local seconds=${1:-5} i pid
    for ((i = 0; i < seconds * 10; i++)); do
        pid=$(child_pid)
        [[ -n $pid && $(ps -o state= -p "$pid") != T* ]] && return 0
        sleep 0.1
    done
    return 1
}

# child_gone PID [SECONDS]: waits until that process no longer exists.
child_gone() {
    local seconds=${2:-5} i
    for ((i = 0; i < seconds * 10; i++)); do
        [[ -e /proc/$1 ]] || return 0
        [[ $(ps -o state= -p "$1") == Z* ]] && return 0
        sleep 0.1
    done
    return 1
}

# The child's words, as the shell started it; nothing while none runs.
child_words() {
    local pid
    pid=$(child_pid)
    [[ -n $pid ]] || return 0
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -d' ' -f2- | sed 's/ $//'
}

# child_words_become WORDS [SECONDS]: after a settings change, waits for a
# running child started with WORDS (the old child may still run a moment).
child_words_become() {
    local i
    timed_wait "a child with \"$1\"" child_words_within "$@"
}
child_words_within() {
    local i
    for ((i = 0; i < ${2:-5} * 10; i++)); do
        child_runs 1 && [[ $(child_words) == "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

# Where to warp before walking onto AT, for a push along PUSH: ten pixels
# inside AT's monitor across the push (toward the monitor's middle, or
# away from it with SIDE "out"). The last step onto AT then runs along the
# barrier the push meets, never into it (a motion that ends on a barrier is
# a push already, and arriving at a live corner pixel diagonally carries
# the pointer on at once, as it should).
spot_for() {
    local x=${1%,*} y=${1#*,} dx=${2%,*} side=${3:-in} r L T R B step=10
    [[ $side == out ]] && step=-10
    for r in $GNOME_LAYOUT; do
        IFS=, read -r L T R B <<<"$r"
        if ((x >= L && x < R && y >= T && y < B)); then
            if ((dx != 0)); then
                (( y < (T + B) / 2 ? (y += step) : (y -= step) ))
            else
                (( x < (L + R) / 2 ? (x += step) : (x -= step) ))
            fi
            echo "$x,$y"
            return 0
        fi
    done
    echo "$1"
}

# One push case: the pointer walks onto AT as a mouse, then is pushed by
# PUSH ("DX,DY"); it must end at WANT (AT itself: it stays). A walk along
# an edge row that meets another corner's barrier on the way (it is a push
# there, and may be carried) is made again from the other side.
push_case() {
    local at=$1 push=$2 want=$3 what=$4
    place_at "$at" "$(spot_for "$at" "$push")" 2>/dev/null ||
        place_at "$at" "$(spot_for "$at" "$push" out)" ||
        { fail "$what: could not put the pointer on $at"; return; }
    nudge "${push%,*}" "${push#*,}"
    lands_at "$at" "$want" "$what"
}

push_cases() { check_cases push_case; }

layout() {
    gnome_layout "$@" || die "layout $* not applied"
    # The child hears of the new layout before the next push.
    corvale_ready || fail "layout $*: the extension did not take it"
}

# The extension logs every fault of its child (a crash, a hang, garbage,
# an answer it refused) before it restarts it: a run that needs none must
# log none.
no_child_faults() {
    local faults
    faults=$(grep -a 'corvale:' "$GNOME_STATE/shell.log" || true)
    [[ -z $faults ]] && ok "the extension logged no fault of its child" ||
        fail "the extension logged: $faults"
}

# The extension's state as gnome-extensions reports it. That asks the
# shell's extensions service, which the bus starts then and there: a test
# that starts that service itself (show.sh) must not call this first.
extension_state() { gnome_run gnome-extensions info "$uuid" | sed -n 's/^ *State: //p'; }

# window_titles: the titles of the shell's windows, one line.
window_titles() {
    drive eval 'global.get_window_actors().map(a => a.meta_window.get_title()).join("|")'
}

# open_preferences [COMMAND...]: opens Corvale's preferences with COMMAND
# (gnome-extensions prefs, as the Extensions app does, unless given), and
# waits up to 30 s for the shell to show their window.
open_preferences() {
    local i
    if (($# == 0)); then set -- gnome-extensions prefs "$uuid"; fi
    gnome_run "$@" || return 1
    for ((i = 0; i < 150; i++)); do
        [[ $(window_titles) == *Corvale* ]] && return 0
        sleep 0.2
    done
    return 1
}

# What a headless test shell logs at warning level or worse by itself,
# measured on the same shells without Corvale (no settings daemon, colord,
# session manager, accessibility bus or user database here; a background
# format this build cannot read; Mutter 43 switching a monitor off;
# GNOME 50's defaults naming experimental features its Mutter no longer
# knows).
shell_noise=(
    'Missing required core component Settings, expect trouble'
    'Failed to set environment variable WAYLAND_DISPLAY for gnome-session'
    'Failed to load background '
    'There is no colord server available'
    'ActUserManager: user (null) has no username'
    'AT-SPI: Error retrieving accessibility bus address'
    "Unknown experimental feature '"
    "meta_display_get_monitor_geometry: assertion 'monitor >= 0 && monitor < n_logical_monitors' failed"
)

# The shell's log so far at warning level or worse, less its own noise:
# what is left is taken as ours.
shell_complaints() {
    local noise=() n
    for n in "${shell_noise[@]}"; do noise+=(-e "$n"); done
    grep -a -E -e '-(WARNING|CRITICAL) \*\*' -e 'JS (ERROR|WARNING)' -e 'Window manager (warning|error)' \
        "$GNOME_STATE/shell.log" | grep -a -v -F "${noise[@]}" || true
}

# no_complaints WHAT: nothing but the shell's own noise logged so far.
no_complaints() {
    local complaints
    complaints=$(shell_complaints)
    [[ -z $complaints ]] && ok "$1: the shell logged no warning but its own" ||
        fail "$1: the shell logged: $complaints"
}
