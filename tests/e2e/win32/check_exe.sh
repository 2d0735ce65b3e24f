#!/usr/bin/env bash
# check_exe.sh EXE OBJDUMP: corvale.exe stays what the README promises: one
# small file (at most 32 768 bytes) that imports only KERNEL32, USER32 and
# GDI32, which every Windows has. Its version block names the company and
# copyright the installer's does (packaging/windows/corvale.nsi).
set -euo pipefail
exe=$1
objdump=$2
nsi=$(dirname "${BASH_SOURCE[0]}")/../../../packaging/windows/corvale.nsi
max_bytes=32768
promised_dlls="kernel32.dll user32.dll gdi32.dll"
failures=0
ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

bytes=$(stat -c %s "$exe")
((bytes <= max_bytes)) && ok "$bytes bytes (at most $max_bytes)" || fail "$bytes bytes, more than $max_bytes"

dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' | tr -d '\r')
[[ -n $dlls ]] || { echo "FAIL no import table found"; exit 1; }
for dll in $dlls; do
    [[ " $promised_dlls " == *" ${dll,,} "* ]] && ok "imports $dll" ||
        fail "imports $dll: the README promises KERNEL32, USER32 and GDI32 only"
done

# The version block's strings are UTF-16; each value follows its name.
version_strings=$(strings -el "$exe")
for key in CompanyName LegalCopyright; do
    want=$(sed -nE "s/^VIAddVersionKey .*\"$key\" \"(.*)\"$/\1/p" "$nsi")
    [[ -n $want ]] || { fail "the installer names no $key"; continue; }
    got=$(grep -A1 -xF "$key" <<<"$version_strings" | sed -n 2p || true)
    [[ $got == "$want" ]] && ok "$key: $got" || fail "$key is '$got', the installer's is '$want'"
done
((failures == 0))
