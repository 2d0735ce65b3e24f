#!/usr/bin/env bash
# installer_test.sh SETUP_EXE WORK_DIR: the Windows installer under Wine on
# a test desktop of its own, in a Wine prefix of its own under WORK_DIR, met
# the way a user meets it: silent install, a log-on that starts Corvale,
# which then carries the pointer across, an install over the running copy,
# words for it given on the command line and on the installer's page, and
# a silent uninstall that ends only the installed copy and leaves nothing
# of ours behind.
set -euo pipefail
(($# == 2)) || { echo "usage: installer_test.sh SETUP_EXE WORK_DIR" >&2; exit 2; }
setup=$(realpath "$1")
work=$(realpath -m "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../desktop/harness.sh"

export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all
# Wine's menu builder would copy the shortcut into the Linux desktop's own
# menus and autostart, outside the prefix.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Corvale"
startup_dir="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp"
shortcut=$startup_dir/Corvale.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvale'

die() { echo "FAIL $*"; exit 1; }

cleanup() {
    wineserver -k 2>/dev/null || true
    harness_cleanup
}
trap cleanup EXIT

# The live processes of this prefix whose command line matches PATTERN
# (the installed corvale.exe by default), one pid a line.
installed_copies() {
    local pid state
    for pid in $(pgrep -f "${1:-Corvale\\\\corvale\\.exe}" || true); do
        state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$pid/status" 2>/dev/null || true)
        [[ -n $state && $state != Z ]] || continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
    done
    return 0
}

# Waits up to 15 s until exactly COUNT installed copies run.
copies_become() {
    local i
    for ((i = 0; i < 150; i++)); do
        [[ $(installed_copies | wc -l) == "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

# The command line of the one installed copy that runs.
running_words() { tr '\0' ' ' <"/proc/$(installed_copies | head -1)/cmdline" | sed 's/ *$//'; }

# The pointer rests at FROM, then stands at AT; it must reach WANT.
crosses() {
    local from=$1 at=$2 want=$3 i
    place "${from%,*}" "${from#*,}"
    sleep 0.3
    place "${at%,*}" "${at#*,}"
    for ((i = 0; i < 100; i++)); do
        [[ $(pointer) == "$want" ]] && return 0
        sleep 0.1
    done
    return 1
}

# The shortcut's fields but its arguments: what new words must not change.
shortcut_but_words() { perl "$here/shortcut.pl" "$shortcut" | grep -v '^arguments='; }
shortcut_words() { perl "$here/shortcut.pl" "$shortcut" | sed -n 's/^arguments=//p'; }

# The running copy must come to have these words (the installer starts it
# through the shortcut).
runs_with_words() {
    local i
    for ((i = 0; i < 100; i++)); do
        [[ $(installed_copies | wc -l) == 1 && $(running_words) == *"corvale.exe $1" ]] && return 0
        sleep 0.1
    done
    return 1
}

# page_install WORDS: the installer run as a user runs it, its page
# filled in by installer_page.exe; what the page showed goes to $page_shown.
page_install() {
    local setup_pid code=0
    wine "$setup" </dev/null >/dev/null 2>&1 &
    setup_pid=$!
    page_shown=$(wine "$work/installer_page.exe" "$1" 2>&1 | tr -d '\r') || fail "the installer's page: $page_shown"
    wait "$setup_pid" || code=$?
    ((code == 0)) && ok "setup.exe from its page exits 0" || fail "setup.exe from its page exited $code"
}

# traced_install LOG ARGS...: setup.exe ARGS with Wine's trace of every
# process start written to LOG: which process started which.
traced_install() {
    local log=$1
    shift
    WINEDEBUG=-all,+pid,+process wine "$setup" "$@" 2>"$log"
}

# starters_of NAME LOG: the image of each process that started a process of
# image NAME, one a line, as the trace in LOG shows them (lines "CREATOR:
# THREAD:trace:process:NtCreateUserProcess L"\??\C:\...\NAME" pid PID
# ...").
starters_of() {
    awk -v want="$1" '
        /:trace:process:NtCreateUserProcess L"[^"]*" pid [0-9a-f]+ / {
            creator = substr($0, 1, index($0, ":") - 1)
            match($0, /L"[^"]*"/); image = substr($0, RSTART + 2, RLENGTH - 3); sub(/.*\\/, "", image)
            match($0, / pid [0-9a-f]+/); pid = substr($0, RSTART + 5, RLENGTH - 5)
            name[pid] = image
            if (tolower(image) == tolower(want)) starters[++n] = creator
        }
        END { for (i = 1; i <= n; i++) print (starters[i] in name ? name[starters[i]] : "setup (pid " starters[i] ")") }' "$2"
}

# started_through_shell LOG WHAT: the one start of corvale.exe in LOG was
# made by explorer.exe, the user's shell, never by the elevated setup.exe.
started_through_shell() {
    local starters i
    # explorer.exe outlives setup.exe, and writes its line when it likes.
    for ((i = 0; i < 50; i++)); do
        starters=$(starters_of corvale.exe "$1" | sort -u)
        [[ -n $starters ]] && break
        sleep 0.1
    done
    [[ $starters == explorer.exe ]] && ok "$2: corvale.exe was started by explorer.exe, the user's shell" ||
        fail "$2: corvale.exe was started by [${starters//$'\n'/, }], want explorer.exe only"
    grep -qa 'CreateProcessInternalW .*cmdline L"\\"C:\\\\windows\\\\explorer.exe\\" ' "$1" &&
        ok "$2: setup.exe handed it to explorer.exe" || fail "$2: setup.exe started no explorer.exe"
}

reg_value() { wine reg query "$uninstall_key" /v "$1" /reg:64 2>/dev/null | sed -nE "s/^ +$1 +REG_[A-Z_]+ +//p" | tr -d '\r'; }

# A primary monitor with a second one to its right, lower down:
#   +---------+
#   |    A    +-------+
#   |         |   B   |
#   +---------+       |
#             +-------+
desktop_up || die "no test desktop could be started"
use_layout "0,0,1920,1080 1920,200,3200,1224" || die "the test desktop refused the layout"
wineserver -k 2>/dev/null || true
wineserver -w
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineboot -i </dev/null >"$work/wineboot.log" 2>&1 || die "wineboot -i: $(cat "$work/wineboot.log")"

x86_64-w64-mingw32-gcc-posix -O2 -municode -o "$work/installer_page.exe" "$here/installer_page.c"

# Sharp on a high-DPI screen: its manifest says so.
grep -qa '<dpiAware[^>]*>true</dpiAware>' "$setup" && ok "the installer's manifest is DPI-aware" ||
    fail "the installer's manifest does not say it is DPI-aware"

echo "-- silent install"
traced_install "$work/install-trace.log" /S && ok "setup.exe /S exits 0" || fail "setup.exe /S exited $?"
for file in corvale.exe LICENSE.txt README.txt uninstall.exe; do
    [[ -s $install_dir/$file ]] && ok "Program Files\\Corvale\\$file" || fail "Program Files\\Corvale\\$file is missing"
done
if [[ -f $shortcut ]]; then
    link=$(perl "$here/shortcut.pl" "$shortcut")
    grep -qxF 'target=C:\Program Files\Corvale\corvale.exe' <<<"$link" &&
        grep -qxF 'arguments=' <<<"$link" &&
        ok "all-users Startup\\Corvale.lnk: corvale.exe with no arguments" ||
        fail "Corvale.lnk reads: ${link//$'\n'/; }"
else
    fail "no Corvale.lnk in the all-users Startup folder"
fi
for pair in 'DisplayName=Corvale' 'Publisher=The Corvale authors' \
    'DisplayIcon=C:\Program Files\Corvale\corvale.exe,0' \
    'UninstallString="C:\Program Files\Corvale\uninstall.exe"'; do
    [[ $(reg_value "${pair%%=*}") == "${pair#*=}" ]] && ok "uninstall entry: $pair" ||
        fail "uninstall entry: ${pair%%=*} is '$(reg_value "${pair%%=*}")', want '${pair#*=}'"
done
[[ $(reg_value DisplayVersion) =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] && ok "uninstall entry: DisplayVersion=$(reg_value DisplayVersion)" ||
    fail "uninstall entry: DisplayVersion is '$(reg_value DisplayVersion)'"
copies_become 1 && ok "the installer started Corvale" || fail "$(installed_copies | wc -l) copies run after install, want 1"
started_through_shell "$work/install-trace.log" "silent install"

# What a user does to change the settings: words in the shortcut's
# Arguments field.
perl "$here/shortcut.pl" "$shortcut" arguments "lag 250"

echo "-- log-on"
# Log-off: the session's programs end with the Wine server.
wineserver -k 2>/dev/null || true
wineserver -w
copies_become 0 || fail "corvale.exe outlived the Wine server"
# Log-on: wineboot runs the Run keys and the user's own Startup folder
# (Wine's wineboot reads CSIDL_STARTUP only); the all-users Startup folder,
# which Explorer runs on Windows, is opened item by item as Explorer does.
wineboot </dev/null >>"$work/wineboot.log" 2>&1
for item in "$startup_dir"/*; do
    wine start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp\\${item##*/}"
done
copies_become 1 && ok "log-on started Corvale from the Startup folder" || fail "$(installed_copies | wc -l) copies run after log-on, want 1"
[[ $(running_words) == *"corvale.exe lag 250" ]] && ok "with the shortcut's words: $(running_words)" ||
    fail "it runs as '$(running_words)', want the words 'lag 250'"
crosses 1900,500 1919,500 1920,500 && ok "it carries the pointer from A's right edge onto B" ||
    fail "pointer at $(pointer) after standing on A's right edge, want 1920,500"
crosses 1940,700 1920,700 1919,700 && ok "and back from B's left edge onto A" ||
    fail "pointer at $(pointer) after standing on B's left edge, want 1919,700"

echo "-- install over the running copy"
before=$(installed_copies)
wine "$setup" /S && ok "setup.exe /S again exits 0" || fail "setup.exe /S again exited $?"
copies_become 1 && ok "one copy runs" || fail "$(installed_copies | wc -l) copies run after the second install, want 1"
after=$(installed_copies)
[[ -n $after && $after != "$before" ]] && ok "it is a new one (pid $before -> $after)" ||
    fail "the copy running before the install (pid $before) still runs"
[[ $(perl "$here/shortcut.pl" "$shortcut") == *$'\narguments=lag 250\n'* ]] && ok "the shortcut keeps the user's words" ||
    fail "the shortcut reads $(perl "$here/shortcut.pl" "$shortcut" | tr '\n' ';')"
[[ $(running_words) == *"corvale.exe lag 250" ]] && ok "and the new copy runs with them" ||
    fail "the new copy runs as '$(running_words)', want the words 'lag 250'"
crosses 1900,400 1919,400 1920,400 && ok "the new copy carries the pointer across" ||
    fail "pointer at $(pointer) after standing on A's right edge, want 1920,400"

echo "-- words on the silent command line"
others=$(shortcut_but_words)
wine "$setup" /S /WORDS=corners lag 100 && ok "setup.exe /S /WORDS=corners lag 100 exits 0" || fail "setup.exe /S /WORDS=... exited $?"
[[ $(shortcut_words) == "corners lag 100" ]] && ok "the shortcut's arguments are the new words" ||
    fail "the shortcut's arguments are '$(shortcut_words)', want 'corners lag 100'"
[[ $(shortcut_but_words) == "$others" ]] && ok "and nothing else in it changed" ||
    fail "the shortcut changed: $(shortcut_but_words | tr '\n' ';'), was $(tr '\n' ';' <<<"$others")"
runs_with_words "corners lag 100" && ok "Corvale runs with them" || fail "it runs as '$(running_words)'"

echo "-- words on the installer's page, over the command line's"
# A quote and a tab are taken out: the words cannot reach beyond the
# shortcut's arguments.
page_install $'corners "lag"\t300'
grep -qxF 'logon=1' <<<"$page_shown" && grep -qxF 'words=corners lag 100' <<<"$page_shown" &&
    ok "the page shows the box ticked and the shortcut's words" || fail "the page showed: ${page_shown//$'\n'/; }"
[[ $(shortcut_words) == "corners lag300" ]] && ok "the shortcut's arguments are the page's words, quotes and tab taken out" ||
    fail "the shortcut's arguments are '$(shortcut_words)', want 'corners lag300'"
[[ $(shortcut_but_words) == "$others" ]] && ok "and nothing else in it changed" ||
    fail "the shortcut changed: $(shortcut_but_words | tr '\n' ';')"
runs_with_words "corners lag300" && ok "Corvale runs with them" || fail "it runs as '$(running_words)'"
wine "$setup" /S && [[ $(shortcut_words) == "corners lag300" ]] && ok "a silent install over it keeps them" ||
    fail "after a silent install the shortcut's arguments are '$(shortcut_words)'"

echo "-- install again after the user removed the shortcut"
rm -f "$shortcut"
traced_install "$work/install-trace-no-shortcut.log" /S && ok "setup.exe /S exits 0" || fail "setup.exe /S exited $?"
[[ ! -e $shortcut ]] && ok "the removed shortcut stays removed" || fail "the installer put back the shortcut the user removed"
copies_become 1 && ok "one copy runs, started without the shortcut" || fail "$(installed_copies | wc -l) copies run, want 1"
started_through_shell "$work/install-trace-no-shortcut.log" "without the shortcut"

echo "-- the page puts the shortcut back, with words"
page_install "lag 400"
grep -qxF 'logon=0' <<<"$page_shown" && grep -qxF 'words=' <<<"$page_shown" &&
    ok "the page shows the box unticked and no words" || fail "the page showed: ${page_shown//$'\n'/; }"
if [[ -f $shortcut ]]; then
    link=$(perl "$here/shortcut.pl" "$shortcut")
    grep -qxF 'target=C:\Program Files\Corvale\corvale.exe' <<<"$link" && grep -qxF 'arguments=lag 400' <<<"$link" &&
        ok "Corvale.lnk: corvale.exe lag 400" || fail "Corvale.lnk reads: ${link//$'\n'/; }"
else
    fail "ticked on the page, yet no Corvale.lnk"
fi
runs_with_words "lag 400" && ok "Corvale runs with them" || fail "it runs as '$(running_words)'"

echo "-- silent uninstall"
# Two corvale.exe that ignore the close request: one run from the install
# folder, which the uninstaller must end by force after its few seconds of
# asking, and one from another folder, another program of that name, which
# it must leave alone.
mkdir -p "$work/elsewhere"
x86_64-w64-mingw32-gcc-posix -O2 -o "$work/elsewhere/corvale.exe" "$here/stubborn.c"
wine taskkill /im corvale.exe >/dev/null 2>&1 || true
copies_become 0 || fail "the installed copy did not close before the stand-ins were put in place"
cp "$work/elsewhere/corvale.exe" "$install_dir/corvale.exe"
wine "$install_dir/corvale.exe" </dev/null >/dev/null 2>&1 &
wine "$work/elsewhere/corvale.exe" </dev/null >/dev/null 2>&1 &
stubborn_copies() { installed_copies 'Corvale.corvale\.exe'; }
other_copies() { installed_copies 'elsewhere.corvale\.exe'; }
for ((i = 0; i < 100; i++)); do [[ -n $(stubborn_copies) && -n $(other_copies) ]] && break; sleep 0.1; done
[[ -n $(stubborn_copies) && -n $(other_copies) ]] || fail "the stand-ins that ignore the close request did not start"
wine "$install_dir/uninstall.exe" /S || fail "uninstall.exe /S exited $?"
# The uninstaller runs on from a copy in the temporary folder. Asking the
# stand-in to close takes a Wine process start every quarter second for
# 5 s: on a loaded machine that alone can last a minute.
for ((i = 0; i < 1200; i++)); do
    [[ ! -e $install_dir && ! -e $shortcut ]] && ! wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 && break
    sleep 0.1
done
for ((i = 0; i < 150; i++)); do [[ -z $(stubborn_copies) ]] && break; sleep 0.1; done
[[ -z $(stubborn_copies) ]] && ok "the installed corvale.exe that ignores the close request is ended by force" ||
    fail "the installed corvale.exe that ignores the close request still runs"
[[ -n $(other_copies) ]] && ok "a corvale.exe of another folder is left alone" ||
    fail "the uninstaller ended a corvale.exe of another folder"
kill $(other_copies) 2>/dev/null || true
[[ ! -e $install_dir ]] && ok "Program Files\\Corvale is gone" || fail "left behind: $(ls -A "$install_dir")"
[[ ! -e $shortcut ]] && ok "the Startup shortcut is gone" || fail "Corvale.lnk left behind"
wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 && fail "the uninstall entry is left behind" || ok "the uninstall entry is gone"
# A restart: the uninstaller's own copy goes then, as on Windows, and the
# registry is written out.
wineserver -k 2>/dev/null || true
wineserver -w
wineboot </dev/null >>"$work/wineboot.log" 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
left=$( (find "$drive_c" -iname '*corvale*' -o -path '*/Temp/~nsu*' -type f; grep -il 'corvale' "$WINEPREFIX"/*.reg) || true)
[[ -z $left ]] && ok "after a restart no file, folder or registry key of ours is left" || fail "left behind: ${left//$'\n'/, }"
# Wine's restart deletes the uninstaller's copy but leaves the empty folder
# it ran from: say so rather than hide it.
for dir in "$drive_c"/users/*/Temp/~nsu*; do
    if [[ -d $dir ]]; then echo "note Wine left the uninstaller's empty folder ${dir#"$drive_c"/}"; fi
done

finish
