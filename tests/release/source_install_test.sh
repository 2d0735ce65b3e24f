#!/usr/bin/env bash
# source_install_test.sh BUILD: a build installed from source, as a user of
# a distribution without our .deb does it, as root:
#
#   cmake --install BUILD --prefix /usr/local
#   xargs rm -d < BUILD/install_manifest.txt
#
# in a throwaway copy of the Debian 13 GNOME root standing in for that
# system (BUILD and this repository bound at their own paths, cmake put in
# with apt). After the install: every part where the system looks for it,
# and GNOME Shell 48 in the root finds the extension system-wide, starts
# the installed child and, through it, carries the pointer across a
# diagonal-only corner. After the removal: /usr, /etc and /opt as they
# were before the install, to the last file, link and folder.
set -euo pipefail
(($# == 1)) || { echo "usage: source_install_test.sh BUILD" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if ((EUID != 0)); then
    echo "skip source_install_test: chroot and mount need root"
    exit 0
fi
if [[ -z ${CORVALE_SCRATCH_NAMESPACE-} ]]; then
    CORVALE_SCRATCH_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
FLAVOUR=trixie BUILD=$1
source "$here/../e2e/gnome/lib.sh"
source "$here/scratch_root.sh"

base=$(gnome_root trixie) || die "no Debian 13 GNOME root"
trap scratch_cleanup EXIT
scratch_root "$base" || die "the root could not be copied"
scratch_mount "$gnome_repo_root"
[[ $BUILD == "$gnome_repo_root"/* ]] || scratch_mount "$BUILD"
export GNOME_ROOT=$scratch/root

in_scratch apt-get install -y -qq --no-install-recommends cmake >"$scratch/apt.log" 2>&1 ||
    { in_scratch apt-get update -qq && in_scratch apt-get install -y -qq --no-install-recommends cmake; } \
        >>"$scratch/apt.log" 2>&1 || die "apt-get install cmake in the root: $(tail -n 5 "$scratch/apt.log")"
echo "   $(in_scratch cmake --version | head -n 1), GNOME Shell $(in_scratch dpkg-query -W -f='${Version}' gnome-shell)"

# Every file, link and folder of the system's own, with what a link points at.
system_files() { in_scratch find /usr /etc /opt -xdev -printf '%y %p %l\n' | sort; }
system_files >"$scratch/before"

rm -f "$BUILD/install_manifest.txt"
in_scratch cmake --install "$BUILD" --prefix /usr/local >"$scratch/install.log" 2>&1 ||
    die "cmake --install: $(tail -n 5 "$scratch/install.log")"
ok "cmake --install $BUILD --prefix /usr/local"

ext=/usr/local/share/gnome-shell/extensions/$uuid
child=/usr/local/libexec/corvale/corvale-gnome
# test: what must hold, in the root         what it means
while IFS='|' read -r check what; do
    if in_scratch sh -c "$check"; then ok "$what"; else fail "$what: [$check] does not hold"; fi
done <<CHECKS
test -f $ext/metadata.json && test -f $ext/corvale.js|the extension where GNOME looks (XDG_DATA_DIRS holds /usr/local/share)
test -s $ext/schemas/gschemas.compiled|its settings schema compiled
test "\$(readlink $ext/extension.js)" = entry_module.js && test -e $ext/extension.js && test -e $ext/prefs.js|the entry GNOME 48 loads linked (extension.js, prefs.js)
grep -q '"$child"' $ext/metadata.json && test -x $child|the child in libexec, named by the metadata
test -x /usr/local/libexec/corvale/link-gnome-entry|link-gnome-entry in libexec, for the next shell upgrade
grep -qx 'Exec=corvale' /etc/xdg/autostart/corvale.desktop && test -x /usr/local/bin/corvale|the X11 autostart entry in /etc/xdg/autostart, its corvale on the PATH
CHECKS

gnome_up trixie "$uuid" || die "the shell did not come up in the root"
trap 'gnome_down; scratch_cleanup' EXIT
child_runs 20 && [[ $(tr '\0' ' ' <"/proc/$(child_pid)/cmdline") == "$child "* ]] &&
    ok "GNOME Shell $GNOME_VERSION enabled the extension and runs $child" ||
    die "no child from $child: $(tail -n 5 "$GNOME_STATE/shell.log")"
#             +---------+
#             |    B    |+---------+
#             |         ||    C    |
#  +----------+--------*++---------+
#  |        A          |
#  +-------------------+
layout $("$here/../desktop/desktop" named diagonal)
push_case 1919,1024 4,0 1920,1023 "A's top-right, pushed right: diagonally onto C"
gnome_down
trap scratch_cleanup EXIT

in_scratch sh -c "xargs rm -d <'$BUILD/install_manifest.txt'" >"$scratch/remove.log" 2>&1 ||
    fail "xargs rm -d < install_manifest.txt: $(cat "$scratch/remove.log")"
system_files >"$scratch/after"
if diff "$scratch/before" "$scratch/after" >"$scratch/left"; then
    ok "removed from install_manifest.txt: /usr, /etc and /opt as before the install"
else
    fail "the removal left the system changed: $(head -n 20 "$scratch/left")"
fi
finish
