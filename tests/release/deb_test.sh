#!/usr/bin/env bash
# deb_test.sh DEB: the Debian package as a user's system meets it, as
# root: apt-get installs it, the installed corvale carries the pointer
# across on a test desktop of its own and, started with setsid -f from a
# terminal, outlives it; systemd turns the autostart entry into a unit that
# a user's Hidden=true copy suppresses; lintian finds nothing; glibc's
# minimum covers what the programs need; apt-get purge leaves no file of
# ours.
set -euo pipefail
(($# == 1)) || { echo "usage: deb_test.sh DEB" >&2; exit 2; }
deb=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../desktop/harness.sh"

if ((EUID != 0)); then
    echo "skip deb_test: installing a package needs root"
    exit 0
fi
if dpkg-query -W -f='${Status}' corvale 2>/dev/null | grep -q 'installed'; then
    echo "skip deb_test: a corvale package is installed here already; the test would replace it"
    exit 0
fi

work=$(mktemp -d /tmp/corvale-deb-test.XXXXXX)
corvale_pid=

# The corvales on our test desktop, whoever started them: their pids.
ours() {
    local pid
    [[ -n $harness_display ]] || return 0
    for pid in $(pgrep -x corvale); do
        grep -qzx "DISPLAY=$harness_display" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
    done
    return 0
}
# Ends them and waits until they are gone.
end_ours() {
    local pid i
    for pid in $(ours); do kill -TERM "$pid" 2>/dev/null || true; done
    for ((i = 0; i < 50; i++)); do [[ -z $(ours) ]] && return 0; sleep 0.1; done
}
# A process that has ended, or only waits to be reaped.
gone() { [[ ! -e /proc/$1 || $(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2>/dev/null) == Z ]]; }

cleanup() {
    if [[ -n $corvale_pid ]]; then kill -TERM "$corvale_pid" 2>/dev/null || true; fi
    end_ours
    harness_cleanup
    if dpkg-query -W -f='${Status}' corvale 2>/dev/null | grep -q 'installed'; then
        apt-get purge -y -qq corvale >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "-- lintian"
if lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$work/lintian" 2>&1; then
    ok "lintian: no errors, no warnings"
else
    fail "lintian: $(cat "$work/lintian")"
fi

echo "-- Depends"
# The roots test shows the library minimums are low enough for Debian 11's
# libX11; glibc's cannot be shown there (every root has 2.36 or later), so
# it is held here to what the programs' symbol versions need, and to no more
# than Ubuntu 22.04's 2.35, the oldest glibc of the systems the README names.
depends=$(dpkg-deb -f "$deb" Depends)
echo "   Depends: $depends"
dpkg-deb -x "$deb" "$work/contents"
need=0
while read -r file; do
    [[ $(file -b "$file") == ELF* ]] || continue
    newest=$(objdump -T "$file" | grep -o 'GLIBC_[0-9.]*' | sed 's/^GLIBC_//' | sort -uV | tail -n 1)
    echo "   ${file#"$work/contents"} needs GLIBC_$newest"
    dpkg --compare-versions "$newest" gt "$need" && need=$newest
done < <(find "$work/contents" -type f | sort)
have=$(sed -n 's/.*libc6 (>= \([^)]*\)).*/\1/p' <<<"$depends")
[[ -n $have ]] && dpkg --compare-versions "$have" ge "$need" &&
    ok "libc6 (>= $have) covers GLIBC_$need, the newest symbol version the programs need" ||
    fail "Depends asks libc6 (>= ${have:-nothing}), the programs need GLIBC_$need"
dpkg --compare-versions "$need" le 2.35 &&
    ok "Ubuntu 22.04's glibc 2.35 has every symbol version the programs need" ||
    fail "the programs need GLIBC_$need, newer than Ubuntu 22.04's 2.35"

echo "-- apt-get install"
# What the package holds, to check after the purge.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's#^\./#/#' | grep -v '/$' >"$work/files"
apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 && ok "apt-get install $(basename "$deb")" ||
    { cat "$work/apt.log"; fail "apt-get install failed"; exit 1; }
for file in /usr/bin/corvale /usr/share/man/man1/corvale.1.gz /usr/share/doc/corvale/copyright \
    /usr/share/doc/corvale/changelog.gz /etc/xdg/autostart/corvale.desktop; do
    [[ -s $file ]] && ok "$file" || fail "$file is missing"
done
! readelf -S /usr/bin/corvale | grep -q ' .symtab ' && ok "/usr/bin/corvale is stripped" || fail "/usr/bin/corvale is not stripped"
grep -qx 'TryExec=corvale' /etc/xdg/autostart/corvale.desktop && ok "the autostart entry has TryExec=corvale" ||
    fail "the autostart entry lacks TryExec=corvale"
dpkg-query -W -f='${Conffiles}' corvale | grep -q '^ /etc/xdg/autostart/corvale.desktop ' &&
    ok "the autostart entry is a conffile" || fail "the autostart entry is not a conffile"
[[ $(corvale --version) == "corvale "* ]] && ok "corvale --version: $(corvale --version)" || fail "corvale --version"

echo "-- on the test desktop"
# A primary monitor with a second one to its right, lower down:
#   +---------+
#   |    A    +-------+
#   |         |   B   |
#   +---------+       |
#             +-------+
desktop_up || { fail "no test desktop could be started"; exit 1; }
use_layout "0,0,1920,1080 1920,200,3200,1224" || { fail "the test desktop refused the layout"; exit 1; }
place 900 500
corvale >"$work/corvale.out" 2>&1 &
corvale_pid=$!
corvale_holds_display "$corvale_pid" ||
    fail "the installed corvale did not take the display: $(cat "$work/corvale.out")"
# Placed one pixel short of A's right edge, seen there, then one step
# right, as a mouse moves it; corvale must carry it onto B.
place 1918 500
pointer_seen
nudge 1 0
for ((i = 0; i < 50; i++)); do
    [[ $(pointer) == 1920,500 ]] && break
    sleep 0.1
done
((i < 50)) && ok "the installed corvale carries the pointer from A onto B" ||
    fail "pointer at $(pointer), want 1920,500"
kill -TERM "$corvale_pid"
status=0
wait "$corvale_pid" || status=$?
corvale_pid=
[[ $status == 0 ]] && ok "SIGTERM ends it with code 0" || fail "SIGTERM ended it with code $status"

echo "-- started from a terminal, as the README says"
# Each way is typed into an interactive shell in a terminal of its own,
# which is then closed; its copy must live on, or end with the terminal.
# "corvale &" ending shows that the closing really hangs the shell up.
while read -r want how; do
    # A line of its own: "corvale &; ..." would not parse.
    SHELL=/bin/bash script -qfc "bash --norc -i -c '$how"$'\n'"sleep 600; true'" /dev/null </dev/null >/dev/null 2>&1 &
    terminal=$!
    for ((i = 0; i < 50; i++)); do [[ -n $(ours) ]] && break; sleep 0.1; done
    shell=$(pgrep -P "$terminal" -x bash || true) started=$(ours)
    kill -KILL "$terminal" 2>/dev/null || true
    { wait "$terminal"; } 2>/dev/null || true
    [[ -n $shell && -n $started ]] || { fail "'$how' in a terminal started no corvale"; end_ours; continue; }
    # Closed: the shell gets the hang-up and passes it to its jobs as it ends.
    for ((i = 0; i < 50; i++)); do gone "$shell" && [[ $want == lives || -z $(ours) ]] && break; sleep 0.1; done
    if [[ $want == lives ]]; then
        [[ -n $(ours) ]] && ok "'$how' outlives the terminal" || fail "'$how' ended with the terminal"
    else
        [[ -z $(ours) ]] && ok "'$how' ends with the terminal" || fail "'$how' outlived the terminal"
    fi
    end_ours
done <<'WAYS'
ends   corvale &
ends   nohup corvale >/dev/null 2>&1 &
lives  setsid -f corvale
WAYS

echo "-- XDG autostart through systemd"
generator=
for dir in /usr/lib/systemd/user-generators /lib/systemd/user-generators; do
    [[ -x $dir/systemd-xdg-autostart-generator ]] && { generator=$dir/systemd-xdg-autostart-generator; break; }
done
if [[ -z $generator ]]; then
    fail "systemd-xdg-autostart-generator not found (package systemd)"
else
    # A user with an empty home, then the same user with an opt-out copy.
    generate() {
        rm -rf "$work/units"
        mkdir -p "$work/units"
        HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CONFIG_DIRS=/etc/xdg \
            "$generator" "$work/units" "$work/units" "$work/units" 2>"$work/generator.log"
    }
    mkdir -p "$work/home"
    generate
    unit=$work/units/app-corvale@autostart.service
    if [[ -f $unit ]] && grep -q '^ExecStart=.*corvale' "$unit" &&
        [[ -L $work/units/xdg-desktop-autostart.target.wants/app-corvale@autostart.service ]]; then
        ok "the generator makes app-corvale@autostart.service, wanted by xdg-desktop-autostart.target"
    else
        fail "no unit for corvale: $(ls -R "$work/units") $(cat "$work/generator.log")"
    fi
    # A user's own words: a copy with them on its Exec line takes the
    # system entry's place.
    mkdir -p "$work/home/.config/autostart"
    sed 's/^Exec=corvale$/Exec=corvale corners lag 250/' /etc/xdg/autostart/corvale.desktop \
        >"$work/home/.config/autostart/corvale.desktop"
    generate
    grep -q '^ExecStart=.*corvale corners lag 250$' "$unit" 2>/dev/null &&
        ok "a copy in ~/.config/autostart with words on its Exec line starts corvale with them" ||
        fail "the unit does not start 'corvale corners lag 250': $(grep ExecStart "$unit" 2>&1)"
    { cat /etc/xdg/autostart/corvale.desktop; echo 'Hidden=true'; } >"$work/home/.config/autostart/corvale.desktop"
    generate
    [[ ! -e $unit ]] && ok "a Hidden=true copy in ~/.config/autostart suppresses it" ||
        fail "the unit is still made with Hidden=true in ~/.config/autostart"
fi

echo "-- apt-get purge"
apt-get purge -y -qq corvale >"$work/apt.log" 2>&1 && ok "apt-get purge corvale" || { cat "$work/apt.log"; fail "apt-get purge failed"; }
left=
while read -r file; do
    [[ -e $file ]] && left+=" $file"
done <"$work/files"
for dir in /usr/share/doc/corvale /etc/xdg/autostart/corvale.desktop; do
    [[ -e $dir ]] && left+=" $dir"
done
[[ -z $left ]] && ok "no file of the package is left" || fail "left behind:$left"

finish
