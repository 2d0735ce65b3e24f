#!/usr/bin/env bash
# deb_abort_test.sh DEB: the GNOME extension's entry links (extension.js,
# prefs.js) through an upgrade and through the steps dpkg backs out of when
# one fails, in a throwaway copy of the Debian 13 GNOME root (GNOME Shell
# 48 there, so the package links its entry). The newer and the failing
# packages are DEB repacked with dpkg-deb:
#
#   step                                         dpkg then runs
#   upgrade; the newer preinst looks for links   (nothing: they stayed)
#   upgrade whose newer preinst fails            postinst abort-upgrade
#   a package that Breaks corvale, installed     prerm deconfigure, then
#     with --auto-deconfigure; its preinst fails   postinst abort-deconfigure
#   removal whose prerm fails after its work     postinst abort-remove
#
# After each step both links must resolve and corvale stay installed.
set -euo pipefail
(($# == 1)) || { echo "usage: deb_abort_test.sh DEB" >&2; exit 2; }
deb=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)

if ((EUID != 0)); then
    echo "skip deb_abort_test: dpkg in a root needs root"
    exit 0
fi
if [[ -z ${CORVALE_SCRATCH_NAMESPACE-} ]]; then
    CORVALE_SCRATCH_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
source "$here/scratch_root.sh"

failures=0
ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

base=${GNOME_ROOT:-$repo/build/roots/trixie-gnome}
"$repo/tests/desktop/gnome/make_root" trixie "$base" || { echo "FAIL no Debian 13 GNOME root"; exit 1; }
work=$(mktemp -d /tmp/corvale-deb-abort.XXXXXX)
trap 'scratch_cleanup; rm -rf "$work"' EXIT
scratch_root "$base" || { echo "FAIL the root could not be copied"; exit 1; }

ext=/usr/share/gnome-shell/extensions/$(sed -n 's/^set(CORVALE_GNOME_EXTENSION_UUID \(.*\))$/\1/p' \
    "$repo/cmake/gnome_extension.cmake")
version=$(dpkg-deb -f "$deb" Version)

# repack NAME VERSION: DEB unpacked into $work/NAME with that version; the
# caller changes its scripts, then pack NAME makes $work/NAME.deb.
repack() {
    dpkg-deb -R "$deb" "$work/$1"
    sed -i "s/^Version: .*/Version: $2/" "$work/$1/DEBIAN/control"
}
pack() { dpkg-deb --root-owner-group -b "$work/$1" "$work/$1.deb" >/dev/null; }
# script NAME FILE BODY: a maintainer script of that package, replaced.
script() {
    printf '#!/bin/sh\n%s\n' "$3" >"$work/$1/DEBIAN/$2"
    chmod 0755 "$work/$1/DEBIAN/$2"
}

repack newer "$version+1"
script newer preinst "[ \"\$1\" != upgrade ] || { test -e $ext/extension.js && test -e $ext/prefs.js; }"
pack newer
repack broken-preinst "$version+2"
script broken-preinst preinst 'exit 1'
pack broken-preinst
# The package's own prerm, failing once its work is done.
repack broken-prerm "$version+3"
sed -i 's/^exit 0$/[ "$1" != remove ] || exit 1\nexit 0/' "$work/broken-prerm/DEBIAN/prerm"
pack broken-prerm
mkdir -p "$work/breaker/DEBIAN"
cat >"$work/breaker/DEBIAN/control" <<CONTROL
Package: corvale-breaker
Version: 1
Architecture: all
Maintainer: The Corvale authors <corvale@example.org>
Breaks: corvale
Description: breaks corvale and fails in its preinst
CONTROL
script breaker preinst 'exit 1'
pack breaker
cp "$deb" "$work"/*.deb "$scratch/root/tmp/"

# dpkg_in WANT LOG ARGS...: dpkg in the root, its maintainer script calls
# logged; WANT is pass or fail.
dpkg_in() {
    local want=$1 log=$2 status=0
    shift 2
    in_scratch dpkg --debug=2 "$@" >"$work/$log" 2>&1 || status=$?
    [[ $want == pass ]] && ((status == 0)) && return 0
    [[ $want == fail ]] && ((status != 0)) && return 0
    fail "dpkg $* should $want: $(tail -n 5 "$work/$log")"
    return 1
}

# links_kept WHAT VERSION: both links resolve, to the module entry, and
# corvale VERSION is installed.
links_kept() {
    local what=$1 want=$2 status entry
    status=$(in_scratch dpkg-query -W -f='${db:Status-Status} ${Version}' corvale)
    entry=$(in_scratch readlink "$ext/extension.js" || true)
    if in_scratch test -e "$ext/extension.js" && in_scratch test -e "$ext/prefs.js" &&
        [[ $entry == entry_module.js && $status == "installed $want" ]]; then
        ok "$what: extension.js -> $entry, prefs.js resolves; corvale $want installed"
    else
        fail "$what: extension.js -> [$entry], prefs.js $(in_scratch readlink "$ext/prefs.js" || echo missing); [$status]"
    fi
}

# ran LOG SCRIPT ARGUMENT: dpkg ran that maintainer script of corvale so.
ran() {
    grep -q "corvale\.$2 ( $3 " "$work/$1" && return 0
    fail "$1: dpkg never ran $2 $3: $(grep -o 'corvale\.[a-z]* ( [^)]*)' "$work/$1" | tr '\n' ' ')"
    return 1
}

echo "   GNOME Shell $(in_scratch dpkg-query -W -f='${Version}' gnome-shell) in the root"
dpkg_in pass install.log -i "/tmp/$(basename "$deb")" && links_kept "installed" "$version"

dpkg_in pass upgrade.log -i /tmp/newer.deb &&
    links_kept "upgraded to $version+1 (its preinst found the links)" "$version+1"

dpkg_in fail abort-upgrade.log -i /tmp/broken-preinst.deb && ran abort-upgrade.log postinst abort-upgrade &&
    links_kept "upgrade to a version whose preinst fails" "$version+1"

dpkg_in fail abort-deconfigure.log -i --auto-deconfigure /tmp/breaker.deb &&
    ran abort-deconfigure.log prerm deconfigure && ran abort-deconfigure.log postinst abort-deconfigure &&
    links_kept "a package that breaks corvale fails in its preinst" "$version+1"

dpkg_in pass stubborn.log -i /tmp/broken-prerm.deb &&
    dpkg_in fail abort-remove.log -r corvale && ran abort-remove.log postinst abort-remove &&
    links_kept "removal whose prerm fails" "$version+3"

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "all passed"
