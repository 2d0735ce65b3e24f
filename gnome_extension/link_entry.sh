#!/bin/sh
# Points extension.js and prefs.js of the installed GNOME Shell extension at
# the entry files the installed shell loads: ES modules from GNOME 45 on,
# scripts on 43 and 44. Without a supported shell it removes both links.
# Run at install and whenever gnome-shell is installed, upgraded or removed.
#
#   link-gnome-entry EXTENSION_DIR [SHELL_MAJOR_VERSION]
#   link-gnome-entry --remove EXTENSION_DIR
set -e
if [ "$1" = --remove ]; then
    rm -f "$2/extension.js" "$2/prefs.js"
    exit 0
fi
dir=$1
major=$2
if [ -z "$major" ] && [ -x /usr/bin/gnome-shell ]; then
    version=$(dpkg-query -W -f='${Version}' gnome-shell 2>/dev/null || true)
    [ -n "$version" ] || version=$(/usr/bin/gnome-shell --version 2>/dev/null | sed 's/^GNOME Shell //')
    version=${version#*:}
    major=${version%%[!0-9]*}
fi
case $major in
    43 | 44) flavour=legacy ;;
    4[5-9] | [5-9][0-9]) flavour=module ;;
    *) flavour= ;;
esac
rm -f "$dir/extension.js" "$dir/prefs.js"
if [ -n "$flavour" ]; then
    ln -s "entry_$flavour.js" "$dir/extension.js"
    ln -s "prefs_$flavour.js" "$dir/prefs.js"
fi
