#!/usr/bin/env bash
# The .deb on a GNOME system, as a user gets it: installed with the
# system's own tools (apt-get on the host, GNOME 43; dpkg in the Debian
# roots, GNOME 48, 50 and 51), its maintainer scripts point the extension
# at the entry that shell loads, and the extension, switched on, carries
# the pointer across a diagonal-only corner with the installed child.
# Purged after.
#
#   deb.sh FLAVOUR DEB          (as root; FLAVOUR one of gnome_flavours)
set -euo pipefail
FLAVOUR=$1 DEB=$(realpath "$2") BUILD=.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

extension_dir=/usr/share/gnome-shell/extensions/$uuid
root=$(gnome_root "$FLAVOUR") || die "no root for $FLAVOUR"

# As root, in the system under test: the host, or the flavour's root
# (entered on its own for this, the shell not running in it yet).
as_system() {
    if [[ $FLAVOUR == host ]]; then
        "$@"
    else
        unshare --mount --propagation private -- bash -c '
            mount -t proc proc "$0/proc" && mount --rbind /dev "$0/dev" &&
                exec chroot "$0" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"' "$root" "$@"
    fi
}

purge() {
    as_system dpkg --purge corvale >/dev/null
    as_system test ! -e "$extension_dir" && ok "$FLAVOUR: purged, the extension's folder is gone" ||
        fail "$FLAVOUR: $extension_dir left after purge"
}

# Installed before the shell starts, so that it finds the extension
# system-wide, as after a log-out and in.
if [[ $FLAVOUR == host ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y "$DEB" >/dev/null 2>&1 || die "apt-get install $DEB"
else
    cp "$DEB" "$root/tmp/corvale.deb"
    as_system dpkg -i /tmp/corvale.deb >/dev/null || die "dpkg -i in the $FLAVOUR root"
    rm -f "$root/tmp/corvale.deb"
fi
ok "$FLAVOUR: the .deb installed"
entry=$(as_system readlink "$extension_dir/extension.js" || true)

gnome_up "$FLAVOUR" "$uuid" || { purge; die "$FLAVOUR: the shell did not come up"; }
trap 'gnome_down; purge' EXIT
want=entry_module.js
((GNOME_VERSION < 45)) && want=entry_legacy.js
[[ $entry == "$want" ]] && ok "GNOME Shell $GNOME_VERSION: extension.js is $entry" ||
    fail "GNOME Shell $GNOME_VERSION: extension.js is [$entry], want $want"
child_runs 20 && ok "$FLAVOUR: the installed child runs: $(tr '\0' ' ' <"/proc/$(child_pid)/cmdline")" ||
    die "$FLAVOUR: no child: $(tail -n 5 "$GNOME_STATE/shell.log")"

#             +---------+
#             |    B    |+---------+
#             |         ||    C    |
#  +----------+--------*++---------+
#  |        A          |
#  +-------------------+
layout $("$desktop" named diagonal)
push_case 1919,1024 4,0 1920,1023 "$FLAVOUR: A's top-right, pushed right: diagonally onto C"
trap - EXIT
gnome_down
purge
finish
