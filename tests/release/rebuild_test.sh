#!/usr/bin/env bash
# Two release builds of this tree, in two folders of different names and
# depths, must give the same bytes: corvale.exe, the zip and the .deb. The
# installer is compared too and must match as well.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/corvale-rebuild.XXXXXX)
trap 'rm -rf "$work"' EXIT
# safe.directory: CI may run as root in a tree another user owns.
epoch=${SOURCE_DATE_EPOCH:-$(git -c safe.directory="$src" -C "$src" log -1 --format=%ct)}
failures=0

# The files git knows of (committed or not), without any build output.
copy_tree() {
    mkdir -p "$1"
    (cd "$src" && git -c safe.directory="$src" ls-files -z --cached --others --exclude-standard |
        tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$1"
}

for copy in one two/deeper/folder; do
    copy_tree "$work/$copy"
    SOURCE_DATE_EPOCH=$epoch bash "$work/$copy/scripts/release" >"$work/${copy//\//-}.log" 2>&1 ||
        { cat "$work/${copy//\//-}.log"; echo "FAIL release build in $copy"; exit 1; }
done

a=$work/one b=$work/two/deeper/folder
for file in build/release/windows/app/win32/corvale.exe dist/*.zip dist/*.deb dist/*-setup.exe dist/SHA256SUMS; do
    for f in "$a"/$file; do
        rel=${f#"$a"/}
        if cmp -s "$f" "$b/$rel"; then
            echo "ok   $rel: same bytes ($(sha256sum <"$f" | cut -c1-16))"
        else
            echo "FAIL $rel differs between the two builds"
            failures=$((failures + 1))
        fi
    done
done
echo "SHA256SUMS of both builds:"
cat "$a/dist/SHA256SUMS"
((failures == 0)) || { echo "$failures file(s) differ"; exit 1; }
echo "all passed"
