// What the preferences read of this session's files, asynchronously, as
// GNOME Shell's own code reads: a shell that hangs, the very case the state
// line is there to report, must never freeze the window. Only Gio and
// GLib, so the table test runs it in a plain gjs.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';

import {CHILD_NAME} from './extension_facts.js';

Gio._promisify(Gio.File.prototype, 'load_contents_async', 'load_contents_finish');
Gio._promisify(Gio.File.prototype, 'enumerate_children_async', 'enumerate_children_finish');
Gio._promisify(Gio.FileEnumerator.prototype, 'next_files_async', 'next_files_finish');

// The text of a file; empty when it cannot be read.
export async function readText(path, cancellable) {
    try {
        // A call that can fail answers without its boolean: [contents, etag].
        const [bytes] = await Gio.File.new_for_path(path).load_contents_async(cancellable);
        return new TextDecoder().decode(bytes);
    } catch (e) {
        return '';
    }
}

// The names in a folder; empty when it cannot be read.
async function namesIn(path, cancellable) {
    const names = [];
    try {
        const entries = await Gio.File.new_for_path(path).enumerate_children_async('standard::name',
            Gio.FileQueryInfoFlags.NOFOLLOW_SYMLINKS, GLib.PRIORITY_DEFAULT, cancellable);
        for (;;) {
            const infos = await entries.next_files_async(64, GLib.PRIORITY_DEFAULT, cancellable);
            if (infos.length === 0)
                break;
            names.push(...infos.map(info => info.get_name()));
        }
        entries.close(null);
    } catch (e) {
        return names;
    }
    return names;
}

// This session's child: a CHILD_NAME among the shell's own children,
// found as corvale --show finds it (app/linux/gnome_session/shell_child.cpp):
// each thread of the shell lists the children it started in
// /proc/SHELL/task/THREAD/children. Other sessions' shells have theirs.
// Its pid, or 0 when none runs.
export async function findChild(shell, cancellable) {
    for (const thread of await namesIn(`/proc/${shell}/task`, cancellable)) {
        const children = await readText(`/proc/${shell}/task/${thread}/children`, cancellable);
        for (const pid of children.split(' ').filter(word => /^[0-9]+$/.test(word))) {
            if ((await readText(`/proc/${pid}/comm`, cancellable)).trim() === CHILD_NAME)
                return Number(pid);
        }
    }
    return 0;
}
