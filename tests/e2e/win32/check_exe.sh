#!/usr/bin/env bash
# check_exe.sh EXE OBJDUMP: corvale.exe stays one small file that needs no
# DLL beside Windows' own: at most 32 768 bytes, and every DLL it imports
# ships with every Windows.
set -euo pipefail
exe=$1
objdump=$2
max_bytes=32768
windows_dlls="kernel32.dll user32.dll gdi32.dll ntdll.dll advapi32.dll shell32.dll msvcrt.dll"
failures=0

bytes=$(stat -c %s "$exe")
if ((bytes <= max_bytes)); then
    echo "ok   $bytes bytes (at most $max_bytes)"
else
    echo "FAIL $bytes bytes, more than $max_bytes"
    failures=$((failures + 1))
fi

dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' | tr -d '\r')
[[ -n $dlls ]] || { echo "FAIL no import table found"; exit 1; }
for dll in $dlls; do
    if [[ " $windows_dlls " == *" ${dll,,} "* ]]; then
        echo "ok   imports $dll"
    else
        echo "FAIL imports $dll, which is not Windows' own"
        failures=$((failures + 1))
    fi
done
((failures == 0))
