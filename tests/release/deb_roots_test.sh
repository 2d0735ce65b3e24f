#!/usr/bin/env bash
# deb_roots_test.sh DEB: the same Debian package on the other systems it
# promises to install on, each a minimal root made by debootstrap from the
# Debian mirror apt uses here. In each, as root, apt-get installs it, and
# the corvale inside the root carries the pointer across on the test
# desktop, whose X socket folder is bind-mounted into the root:
#
#   trixie     Debian 13
#   bookworm   Debian 12 with Debian 11's libx11-6 and libx11-xcb1, 1.7.2,
#              older than Ubuntu 22.04's 1.7.5 (and the libxcb1 1.14 they
#              bring); held, so apt must take the package as it is or
#              refuse it
#
# Each root is cached as build/roots/SUITE.tar, with its package lists and
# the libraries the package needs already fetched, and made again once it
# is a week old; every run unpacks a fresh copy and removes it.
set -euo pipefail
(($# == 1)) || { echo "usage: deb_roots_test.sh DEB" >&2; exit 2; }
deb=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if ((EUID != 0)); then
    echo "skip deb_roots_test: debootstrap, chroot and mount need root"
    exit 0
fi
# In a mount namespace of its own, whatever the script mounts goes when it
# ends, even if it is killed before its trap runs.
if [[ -z ${CORVALE_ROOTS_NAMESPACE-} ]]; then
    CORVALE_ROOTS_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

roots=$(cd "$here/../.." && pwd)/build/roots
mkdir -p "$roots"
# One run at a time; what a stopped one left (its copies of the roots, a
# cache half-written) is removed. Its mounts went with its namespace.
exec 8>"$roots/release-roots.lock"
flock 8
for stale in "$roots"/run.* "$roots"/*.tar.*; do
    [[ -e $stale ]] && rm -rf --one-file-system "$stale"
done
work=$(mktemp -d "$roots/run.XXXXXX")
mounts=()
# corvale as a program in the current root: the test library starts and
# signals it by its pid, which the exec chain keeps.
root=
CORVALE=$work/corvale_in_root
cat >"$CORVALE" <<'EOF'
#!/bin/sh
exec chroot "$CORVALE_ROOT" /usr/bin/env -i DISPLAY="$DISPLAY" PATH=/usr/bin:/bin corvale "$@"
EOF
chmod +x "$CORVALE"
source "$here/../e2e/x11/lib.sh"

unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    mounts=()
}

# lib.sh's cleanup ends corvale and the desktop; then the mounts, and only
# with none left under it is the copy removed (a bound /dev would go too).
roots_cleanup() {
    cleanup
    unmount_all
    if grep -q " $work/" /proc/self/mounts; then
        echo "FAIL still mounted under $work; left in place"
    else
        rm -rf --one-file-system "$work"
    fi
}
trap roots_cleanup EXIT

# The Debian mirror apt uses here, from apt's own sources; none is guessed.
debian_mirror() {
    apt-get indextargets --format '$(LABEL) $(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
        awk '$1 == "Debian" { print $2; exit }'
}
mirror=$(debian_mirror)
if [[ -z $mirror ]]; then
    echo "FAIL apt's sources name no Debian mirror (apt-get indextargets lists no Debian" \
         "package index): add one to apt's sources, run apt-get update, and run this again" >&2
    exit 1
fi
mirror=${mirror%/}

# mount_root DIR: /proc, /dev and the X socket folder inside DIR, and the
# host's name servers for apt.
mount_root() {
    local dir=$1
    mkdir -p /tmp/.X11-unix "$dir/tmp/.X11-unix"
    mount -t proc proc "$dir/proc" && mounts+=("$dir/proc")
    mount --bind /dev "$dir/dev" && mounts+=("$dir/dev")
    mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix" && mounts+=("$dir/tmp/.X11-unix")
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
}

# in_root DIR COMMAND...: runs it in the root as root, in a clean environment.
in_root() {
    local dir=$1
    shift
    chroot "$dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C \
        DEBIAN_FRONTEND=noninteractive "$@"
}

# Suite by suite, what makes its root: packages from another release put in
# before the cache is written.
prepare_bookworm() {
    echo "deb $mirror bullseye main" >"$1/etc/apt/sources.list.d/bullseye.list" &&
        in_root "$1" apt-get update -qq &&
        in_root "$1" apt-get install -y -qq --no-install-recommends libx11-6/bullseye libx11-xcb1/bullseye
}
prepare_trixie() { :; }

# cached_root SUITE: sets tar to build/roots/SUITE.tar, made (or made
# again, when a week old) with debootstrap --variant=minbase, its lists
# updated and what DEB needs fetched.
cached_root() {
    local suite=$1 dir
    tar=$roots/$1.tar
    if [[ -f $tar && -z $(find "$tar" -mtime +6) ]]; then
        return
    fi
    dir=$work/make-$suite
    echo "   debootstrap --variant=minbase $suite from $mirror ..."
    debootstrap --variant=minbase "$suite" "$dir" "$mirror" >"$work/debootstrap-$suite.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap-$suite.log" >&2; return 1; }
    mount_root "$dir"
    cp "$deb" "$dir/tmp/corvale.deb"
    # Package lists gzipped and without translations: half the size.
    printf '%s\n' 'Acquire::Languages "none";' 'Acquire::GzipIndexes "true";' \
        'Acquire::CompressionTypes::Order:: "gz";' >"$dir/etc/apt/apt.conf.d/50lean-lists"
    {
        in_root "$dir" apt-get clean &&
            in_root "$dir" apt-get update -qq &&
            "prepare_$suite" "$dir" &&
            in_root "$dir" apt-get install -y -qq --download-only /tmp/corvale.deb
    } >"$work/prepare-$suite.log" 2>&1 || { unmount_all; cat "$work/prepare-$suite.log" >&2; return 1; }
    unmount_all
    # apt makes its caches again on the first run; they need not be kept.
    rm -f "$dir/tmp/corvale.deb" "$dir"/var/cache/apt/*.bin
    tar -C "$dir" -cf "$tar.$$" . && mv "$tar.$$" "$tar"
    rm -rf --one-file-system "$dir"
}

# The desktop every root's corvale works on: a primary monitor with a
# second one to its right, lower down.
#   +---------+
#   |    A    +-------+
#   |         |   B   |
#   +---------+       |
#             +-------+
desktop_up || { fail "no test desktop could be started"; exit 1; }
use_layout "0,0,1920,1080 1920,200,3200,1224" || { fail "the test desktop refused the layout"; exit 1; }

echo "   Depends: $(dpkg-deb -f "$deb" Depends)"
for suite in trixie bookworm; do
    echo "-- $suite"
    cached_root "$suite" || { fail "no $suite root could be made"; continue; }
    root=$work/$suite
    mkdir "$root"
    tar -C "$root" -xf "$tar"
    mount_root "$root"
    echo "   $(in_root "$root" cat /etc/debian_version), libc6 $(in_root "$root" dpkg-query -W -f='${Version}' libc6)"
    if [[ $suite == bookworm ]]; then
        in_root "$root" apt-mark hold libx11-6 libx11-xcb1 >/dev/null
    fi
    cp "$deb" "$root/tmp/corvale.deb"
    if in_root "$root" apt-get install -y -qq --no-install-recommends /tmp/corvale.deb >"$work/apt-$suite.log" 2>&1; then
        ok "$suite: apt-get install $(basename "$deb")"
    else
        fail "$suite: apt-get install failed: $(cat "$work/apt-$suite.log")"
        unmount_all
        continue
    fi
    versions=$(in_root "$root" dpkg-query -W -f='${Package} ${Version}, ' libc6 libx11-6 libx11-xcb1 libxcb1)
    echo "   ${versions%, }"
    if [[ $suite == bookworm ]]; then
        [[ $versions == *"libx11-6 2:1.7.2-"* && $versions == *"libx11-xcb1 2:1.7.2-"* ]] &&
            ok "$suite: corvale installed beside Debian 11's libx11-6 and libx11-xcb1 1.7.2" ||
            fail "$suite: libx11-6 and libx11-xcb1 are not 1.7.2"
    fi

    export CORVALE_ROOT=$root
    corvale_start
    check_cases <<'CASES'
1915,500   1919,500   1920,500   A's right edge beside B: across to B
1915,1075  1919,1079  1920,1080  A's bottom-right corner: diagonally onto B
CASES
    corvale_stop
    unmount_all
    [[ -z $(grep " $root/" /proc/self/mounts) ]] && ok "$suite: nothing left mounted in the root" ||
        fail "$suite: still mounted: $(grep " $root/" /proc/self/mounts)"
    rm -rf --one-file-system "$root"
done

finish
