#!/usr/bin/env bash
# make_root after a run that was stopped, or whose root broke: it never
# trusts a tree that is not whole, and it finishes or remakes what it finds.
# Making a real root takes minutes of downloading, so debootstrap and the
# chroot that runs apt are stand-ins here (on PATH ahead of the real ones)
# that keep dpkg's state as dpkg does: var/lib/dpkg/status, read by the
# host's real dpkg-query, and var/lib/dpkg/updates, non-empty while a dpkg
# run is cut short, which only "dpkg --configure -a" clears. Each stand-in
# notes what it was asked in calls.log.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
make_root=$here/make_root
scratch=$(mktemp -d /tmp/corvale-make-root.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

tools=$scratch/tools
mkdir "$tools"
cat >"$tools/debootstrap" <<'EOF'
#!/bin/bash
# debootstrap --variant=minbase SUITE DIR MIRROR [SCRIPT]: a tree with
# dpkg's state and nothing of the packages make_root installs.
echo "debootstrap" >>"$CALLS"
dir=$3
mkdir -p "$dir/var/lib/dpkg/updates" "$dir/etc/apt/apt.conf.d" "$dir/proc" "$dir/dev" "$dir/sys"
printf 'Package: base-files\nStatus: install ok installed\nVersion: 1\nArchitecture: all\n\n' \
    >"$dir/var/lib/dpkg/status"
EOF
cat >"$tools/unshare" <<'EOF'
#!/bin/bash
# Runs what follows --, without a namespace: the stand-ins mount nothing.
while [[ $1 != -- ]]; do shift; done
shift
exec "$@"
EOF
printf '#!/bin/sh\nexit 0\n' >"$tools/mount"
cat >"$tools/chroot" <<'EOF'
#!/bin/bash
# chroot ROOT env -i ... sh -c "dpkg --configure -a && apt-get update &&
# apt-get install -y --no-install-recommends PACKAGES && apt-get clean"
root=$1
command=${!#}
echo "chroot $command" >>"$CALLS"
dpkg=$root/var/lib/dpkg
if [[ $command == *"dpkg --configure -a"* ]]; then
    rm -f "$dpkg"/updates/*
    sed -i 's/^Status: install ok half-configured$/Status: install ok installed/' "$dpkg/status"
fi
# apt refuses to install while a dpkg run is left half-done.
if [[ -n $(ls -A "$dpkg/updates") ]]; then
    echo "E: dpkg was interrupted, you must manually run 'dpkg --configure -a' to correct the problem." >&2
    exit 100
fi
[[ -e $root/apt-fails ]] && { echo "E: the root's apt is broken" >&2; exit 100; }
packages=${command#*--no-install-recommends }
packages=${packages%% && apt-get clean*}
for package in $packages; do
    grep -qx "Package: $package" "$dpkg/status" && continue
    # A case may ask for the install to hang, half-done, until it is stopped.
    if [[ -e $root/apt-hangs ]]; then
        echo 0001 >"$dpkg/updates/0001"
        printf 'Package: %s\nStatus: install ok half-configured\nVersion: 1\nArchitecture: all\n\n' \
            "$package" >>"$dpkg/status"
        exec sleep 60
    fi
    printf 'Package: %s\nStatus: install ok installed\nVersion: 1\nArchitecture: all\n\n' \
        "$package" >>"$dpkg/status"
done
EOF
chmod +x "$tools"/*

# make_root on a root of this scratch folder, with the stand-ins; its
# calls are counted afresh for each run.
root=$scratch/roots/trixie-gnome
export CALLS=$scratch/calls.log
run_make_root() {
    : >"$CALLS"
    PATH=$tools:$PATH bash "$make_root" trixie "$root" >"$scratch/out" 2>&1
}
calls() { grep -c "^$1" "$CALLS" || true; }
ready() { [[ -s $root/.corvale-root && ! -e $root.tmp ]]; }

# checks WHAT DEBOOTSTRAPS CONFIGURES: make_root succeeded, left a ready
# root, and called debootstrap and the apt stage (with dpkg --configure
# -a) that many times.
checks() {
    local what=$1 debootstraps=$2 configures=$3 status=0
    run_make_root || status=$?
    if [[ $status != 0 ]]; then
        fail "$what: make_root exited $status: $(cat "$scratch/out")"
    elif ! ready; then
        fail "$what: no ready root: $(ls -a "$root" "$root.tmp" 2>&1)"
    elif [[ $(calls debootstrap) != "$debootstraps" || $(calls "chroot dpkg --configure -a") != "$configures" ]]; then
        fail "$what: $(calls debootstrap) debootstrap(s) and $(calls "chroot dpkg --configure -a") apt stage(s), want $debootstraps and $configures"
    else
        ok "$what"
    fi
}

checks "a new root: debootstrap, then the apt stage" 1 1
checks "a ready root: taken as it is" 0 0

# A ready marker over a tree that dpkg says is not whole.
sed -i 's/^Status: install ok installed$/Status: install ok half-configured/' "$root/var/lib/dpkg/status"
echo 0001 >"$root/var/lib/dpkg/updates/0001"
checks "a ready marker over a half-configured tree: its apt stage runs again" 0 1
sed -i '/^Package: gjs$/,/^$/d' "$root/var/lib/dpkg/status"
checks "a ready marker over a tree missing a package: its apt stage runs again" 0 1

# A half-made tree from a stopped run.
rm -rf "$root"
PATH=$tools:$PATH debootstrap --variant=minbase trixie "$root.tmp" mirror
checks "a debootstrap stopped part-way (no mark): made afresh" 1 1
# A finished debootstrap's mark names the package list, as the ready mark does.
stamp=$(<"$root/.corvale-root")
mv "$root" "$root.tmp"
rm "$root.tmp/.corvale-root"
echo "$stamp" >"$root.tmp/.corvale-debootstrapped"
sed -i '/^Package: gnome-shell$/,/^$/d' "$root.tmp/var/lib/dpkg/status"
touch "$root.tmp/apt-fails"
checks "a half-made tree whose apt stage cannot finish: made afresh" 1 2

# make_root itself stopped during apt-get install, as test-all stops it.
rm -rf "$root"
PATH=$tools:$PATH debootstrap --variant=minbase trixie "$root.tmp" mirror
echo "$stamp" >"$root.tmp/.corvale-debootstrapped"
touch "$root.tmp/apt-hangs"
: >"$CALLS"
PATH=$tools:$PATH setsid bash "$make_root" trixie "$root" >"$scratch/out" 2>&1 &
stopped=$!
for ((i = 0; i < 200; i++)); do [[ -e $root.tmp/var/lib/dpkg/updates/0001 ]] && break; sleep 0.1; done
kill -TERM -- "-$stopped" 2>/dev/null || true
wait "$stopped" || true
rm "$root.tmp/apt-hangs"
if [[ -e $root/.corvale-root || -e $root.tmp/.corvale-root ]]; then
    fail "stopped during apt-get install: a root is marked ready"
else
    ok "stopped during apt-get install: no root is marked ready"
fi
checks "the next make_root after that: dpkg --configure -a, then the install" 0 1

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "all passed"
