#!/usr/bin/env bash
# cmake --install puts the program, its man page and the desktop entry
# where a user's system finds them, and the installed program runs.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d /tmp/corvale-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for file in bin/corvale share/man/man1/corvale.1 share/applications/corvale.desktop; do
    [[ -s $prefix/$file ]] || { echo "FAIL $file not installed"; exit 1; }
done
[[ $("$prefix/bin/corvale" --version) == "corvale "* ]] || { echo "FAIL installed corvale does not run"; exit 1; }
grep -qx 'Exec=corvale' "$prefix/share/applications/corvale.desktop" ||
    { echo "FAIL the desktop entry does not start corvale"; exit 1; }
echo "ok   installed bin/corvale, corvale.1 and corvale.desktop"
