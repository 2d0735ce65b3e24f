# A headless GNOME Shell on Wayland for the tests and measurements, one
# flavour each: host = GNOME 43 from the host's packages (Debian 12);
# trixie = 48, forky = 50, sid = 51, each inside a cached Debian root of
# that suite (make_root). Source it; it gives
#
#   $gnome_flavours                 the flavours, oldest shell first
#   gnome_root FLAVOUR              the root a flavour runs in (made on
#                                   first use); nothing for host
#   gnome_up FLAVOUR [UUID...]      start a shell with its own runtime
#                                   folder, HOME, session bus and stand-in
#                                   system bus, three virtual monitors,
#                                   these extensions enabled at start (and
#                                   the test-only unsafe-mode one), the
#                                   pointer driver attached; stopped when
#                                   the script exits (gnome_down)
#   gnome_run CMD...                run CMD in that session (its buses,
#                                   HOME, WAYLAND_DISPLAY; in the root)
#   drive COMMAND                   one pointer_driver.js command; prints
#                                   its answer
#   gnome_layout L,T,R,B ...        lay the monitors out (stage pixels,
#                                   first = primary, top-left of the
#                                   union at 0,0)
#   warp X Y | nudge DX DY | pointer   place, move as a mouse, read "X,Y"
#                                   (a nudge lands a moment after it returns)
#   place_at X,Y SPOT               warp to SPOT (away from barriers),
#                                   then move as a mouse onto X,Y
#
# GNOME_PREFIX names an install prefix (cmake --install ... --prefix)
# whose share/ is put first in XDG_DATA_DIRS, so extensions and schemas
# installed there are found system-wide; in the root it is seen at the
# same path, as are /tmp and this repository.
#
# Variables after gnome_up: GNOME_PID (gnome-shell), GNOME_VERSION (its
# major version), GNOME_STATE (the session's folder), GNOME_FLAVOUR, and
# GNOME_LAYOUT (the rectangles gnome_layout last applied).

gnome_harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
gnome_repo_root=$(cd "$gnome_harness_dir/../../.." && pwd)
GNOME_STATE= GNOME_PID= GNOME_VERSION= GNOME_FLAVOUR= GNOME_LAYOUT=
gnome_holder= gnome_pids=() gnome_env=() gnome_drv_in= gnome_drv_out=
unsafe_uuid=unsafe-mode@corvale-tests.example.org
gnome_monitors=(--virtual-monitor 1920x1080 --virtual-monitor 1280x1024 --virtual-monitor 1600x900)

# The flavours every GNOME test runs on, oldest shell first.
gnome_flavours=$(<"$gnome_harness_dir/flavours")

gnome_root() {
    case $1 in
        host) ;;
        trixie | forky | sid)
            local root=${GNOME_ROOT:-$gnome_repo_root/build/roots/$1-gnome}
            "$gnome_harness_dir/make_root" "$1" "$root" || return 1
            echo "$root"
            ;;
        *) echo "gnome: no flavour $1 (one of: $gnome_flavours)" >&2; return 1 ;;
    esac
}

gnome_run() { (gnome_exec "$@"); }

# In a subshell started with &, so that $! is the command's own pid.
gnome_exec() {
    if [[ -n $gnome_holder ]]; then
        exec nsenter --target "$gnome_holder" --mount --root --wd="$GNOME_STATE" env -i "${gnome_env[@]}" "$@"
    else
        exec env -i "${gnome_env[@]}" "$@"
    fi
}

# The root's own /proc, /dev and /sys, and /tmp and this repository at the
# same paths as outside, in a mount namespace that a sleeping holder
# process keeps: every command of the session enters it, and the mounts
# vanish with the last of them.
gnome_enter_root() {
    local root i
    # Compared below with what the kernel shows, which has no symlinks.
    root=$(realpath "$1")
    mkdir -p "$root$gnome_repo_root"
    unshare --mount --propagation private -- bash -c '
        set -e
        root=$1 repo=$2
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount --rbind /sys "$root/sys"
        mount --bind /tmp "$root/tmp"
        mount --bind "$repo" "$root$repo"
        mount -t tmpfs tmpfs "$root/run"
        exec chroot "$root" sleep infinity
    ' bash "$root" "$gnome_repo_root" </dev/null >/dev/null 2>&1 &
    gnome_holder=$!
    gnome_pids+=("$gnome_holder")
    for ((i = 0; i < 100; i++)); do
        [[ $(readlink "/proc/$gnome_holder/root") == "$root" ]] && return 0
        sleep 0.05
    done
    echo "gnome: the root $root could not be entered" >&2
    return 1
}

# Within 20 s, however busy the machine.
gnome_wait_socket() {
    local i
    for ((i = 0; i < 400; i++)); do [[ -S $1 ]] && return 0; sleep 0.05; done
    echo "gnome: no socket $1" >&2
    return 1
}

gnome_bus() {
    (gnome_exec dbus-daemon --session --nofork --nopidfile --address="unix:path=$1") \
        </dev/null >/dev/null 2>>"$GNOME_STATE/bus.log" &
    gnome_pids+=($!)
    gnome_wait_socket "$1"
}

# One value of cmake/gnome_extension.cmake, as the build takes it.
gnome_extension_fact() {
    sed -n "s/^set($1 \(.*\))$/\1/p" "$gnome_harness_dir/../../../cmake/gnome_extension.cmake"
}

# The test-only extension that lets Eval answer, for the shells Corvale's
# extension serves, in the flavour the shell loads: ES module from the
# first module shell on, legacy script before.
gnome_install_unsafe_mode() {
    local dir=$GNOME_STATE/home/.local/share/gnome-shell/extensions/$unsafe_uuid versions
    versions=$(gnome_extension_fact CORVALE_GNOME_SHELL_VERSIONS | sed 's/[0-9][0-9]*/"&"/g; s/ /, /g')
    mkdir -p "$dir"
    sed "s/@SHELL_VERSIONS@/$versions/" "$gnome_harness_dir/unsafe_mode/metadata.json.in" >"$dir/metadata.json"
    if ((GNOME_VERSION >= $(gnome_extension_fact CORVALE_GNOME_FIRST_MODULE_SHELL))); then
        cp "$gnome_harness_dir/unsafe_mode/module.js" "$dir/extension.js"
    else
        cp "$gnome_harness_dir/unsafe_mode/legacy.js" "$dir/extension.js"
    fi
}

gnome_gvariant_list() {
    local out= u
    for u in "$@"; do out+="${out:+, }'$u'"; done
    echo "[$out]"
}

gnome_up() {
    local flavour=$1 root= i version
    shift
    GNOME_FLAVOUR=$flavour
    GNOME_STATE=$(mktemp -d /tmp/corvale-gnome.XXXXXX) || return 1
    chmod 755 "$GNOME_STATE"
    mkdir -m 700 "$GNOME_STATE/run"
    mkdir -p "$GNOME_STATE/home"
    trap gnome_down EXIT
    root=$(gnome_root "$flavour") || return 1
    if [[ -n $root ]]; then
        gnome_enter_root "$root" || return 1
    fi
    local data_dirs=/usr/local/share:/usr/share
    [[ -n ${GNOME_PREFIX:-} ]] && data_dirs=$GNOME_PREFIX/share:$data_dirs
    gnome_env=(
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        LANG=C.UTF-8
        HOME="$GNOME_STATE/home"
        XDG_RUNTIME_DIR="$GNOME_STATE/run"
        XDG_DATA_DIRS="$data_dirs"
        XDG_SESSION_TYPE=wayland
        XDG_CURRENT_DESKTOP=GNOME
        WAYLAND_DISPLAY=corvale-test
        DBUS_SESSION_BUS_ADDRESS="unix:path=$GNOME_STATE/run/bus"
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$GNOME_STATE/system_bus"
    )
    # Both buses are started with that environment, so what they activate
    # (dconf, gnome-extensions' helpers) sees WAYLAND_DISPLAY too.
    gnome_bus "$GNOME_STATE/run/bus" || return 1
    gnome_bus "$GNOME_STATE/system_bus" || return 1

    version=$(gnome_run gnome-shell --version) || return 1
    version=${version##* }
    GNOME_VERSION=${version%%.*}
    gnome_install_unsafe_mode

    # Extensions on at start, and nothing that locks or blanks the screen,
    # opens the overview from a hot corner or puts a welcome dialog in
    # front during a test.
    gnome_run gsettings set org.gnome.shell disable-user-extensions false
    gnome_run gsettings set org.gnome.shell enabled-extensions "$(gnome_gvariant_list "$unsafe_uuid" "$@")"
    gnome_run gsettings set org.gnome.desktop.session idle-delay 0
    gnome_run gsettings set org.gnome.desktop.screensaver lock-enabled false
    gnome_run gsettings set org.gnome.desktop.interface enable-hot-corners false
    gnome_run gsettings set org.gnome.shell welcome-dialog-last-shown-version 9999 2>/dev/null || true

    (gnome_exec gnome-shell --headless --wayland --no-x11 --wayland-display=corvale-test \
        "${gnome_monitors[@]}") </dev/null >"$GNOME_STATE/shell.log" 2>&1 &
    GNOME_PID=$!
    gnome_pids+=("$GNOME_PID")
    for ((i = 0; i < 600; i++)); do
        if gnome_run gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.freedesktop.DBus.Properties.Get org.gnome.Shell ShellVersion \
            >/dev/null 2>&1; then
            break
        fi
        if ! kill -0 "$GNOME_PID" 2>/dev/null; then
            echo "gnome: the shell ended at start:" >&2
            tail -n 20 "$GNOME_STATE/shell.log" >&2
            return 1
        fi
        sleep 0.1
    done
    ((i < 600)) || { echo "gnome: the shell did not answer within 60 s" >&2; return 1; }
    gnome_driver_start
}

gnome_driver_start() {
    local line i
    mkfifo "$GNOME_STATE/driver.in" "$GNOME_STATE/driver.out"
    (gnome_exec gjs "$gnome_harness_dir/pointer_driver.js") \
        <"$GNOME_STATE/driver.in" >"$GNOME_STATE/driver.out" 2>>"$GNOME_STATE/driver.log" &
    gnome_pids+=($!)
    exec {gnome_drv_in}>"$GNOME_STATE/driver.in"
    exec {gnome_drv_out}<"$GNOME_STATE/driver.out"
    read -r -t 30 line <&"$gnome_drv_out" && [[ $line == ready ]] ||
        { echo "gnome: the pointer driver did not start: $(cat "$GNOME_STATE/driver.log")" >&2; return 1; }
    # Eval answers once the unsafe-mode extension is on, which may be a
    # moment after the shell first answers.
    for ((i = 0; i < 100; i++)); do
        [[ $(drive read) == *,* ]] && return 0
        sleep 0.1
    done
    echo "gnome: the shell's Eval does not answer: $(drive read)" >&2
    return 1
}

drive() {
    local answer
    echo "$*" >&"$gnome_drv_in"
    read -r -t 30 answer <&"$gnome_drv_out" || answer="fail the pointer driver did not answer"
    echo "$answer"
}

gnome_layout() {
    local answer
    answer=$(drive layout "$@")
    [[ $answer == ok ]] || { echo "gnome_layout $*: $answer" >&2; return 1; }
    GNOME_LAYOUT="$*"
}

warp() {
    local answer
    answer=$(drive warp "$1" "$2")
    [[ $answer == ok ]] || { echo "warp $1 $2: $answer" >&2; return 1; }
}
nudge() { drive rel "$1" "$2" >/dev/null; }
pointer() { drive read; }

# The motion reaches the pointer a moment after the driver's call returns:
# wait for it to stand on X,Y.
place_at() {
    local x=${1%,*} y=${1#*,} sx=${2%,*} sy=${2#*,} answer
    warp "$sx" "$sy" || return 1
    answer=$(drive push $((x - sx)) $((y - sy)) "$x" "$y" 5000)
    [[ $answer == ms\ * ]] || { echo "place_at $1 from $2: pointer at ${answer#timeout }" >&2; return 1; }
}

gnome_session_pids() {
    local p
    [[ -n $GNOME_STATE ]] || return 0
    for p in /proc/[0-9]*; do
        grep -qsF "XDG_RUNTIME_DIR=$GNOME_STATE/run" "$p/environ" && echo "${p#/proc/}"
    done
    return 0
}

gnome_down() {
    # Every step is tried, whatever the one before did.
    local - pid i
    set +e
    [[ -n $gnome_drv_in ]] && exec {gnome_drv_in}>&- {gnome_drv_out}<&-
    gnome_drv_in= gnome_drv_out=
    # The shell first, so it ends its own children; then the buses and
    # the root's holder.
    for pid in "$GNOME_PID" "${gnome_pids[@]}"; do
        [[ -n $pid ]] && kill -TERM "$pid" 2>/dev/null
    done
    for ((i = 0; i < 50; i++)); do
        kill -0 "${gnome_pids[@]}" 2>/dev/null || break
        sleep 0.1
    done
    for pid in "${gnome_pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    wait "${gnome_pids[@]}" 2>/dev/null || true
    # What the shell and the buses started and left behind (the
    # accessibility bus, dconf, the notification service): every process
    # of this session carries its folder in its environment.
    gnome_session_pids | xargs -r kill -KILL 2>/dev/null || true
    gnome_pids=() gnome_holder= GNOME_PID=
    [[ -n $GNOME_STATE ]] && rm -rf "$GNOME_STATE"
    GNOME_STATE=
    return 0
}
