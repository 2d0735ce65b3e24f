// The preferences page, shared by both prefs entries: an ES module. At the
// top a drawing of the monitors with the corners Corvale carries across
// and a line saying whether it runs; under them the three settings.
import Adw from 'gi://Adw?version=1';
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Gtk from 'gi://Gtk?version=4.0';

import {layoutDrawing} from './layout_drawing.js';

// The state line is read again this often while the page is open, so a
// child the shell starts again shows up.
const STATE_REFRESH_S = 5;

function spinRow(settings, key, title, subtitle, lower) {
    const row = new Adw.ActionRow({title, subtitle});
    const spin = Gtk.SpinButton.new_with_range(lower, 10000, 10);
    spin.valign = Gtk.Align.CENTER;
    settings.bind(key, spin, 'value', Gio.SettingsBindFlags.DEFAULT);
    row.add_suffix(spin);
    row.activatable_widget = spin;
    return row;
}

function readText(path) {
    try {
        const [, bytes] = GLib.file_get_contents(path);
        return new TextDecoder().decode(bytes);
    } catch (e) {
        return '';
    }
}

// The pid of the shell of this session: the owner of org.gnome.Shell on
// its bus; 0 when none answers.
function shellPid() {
    try {
        const reply = Gio.DBus.session.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus',
            'org.freedesktop.DBus', 'GetConnectionUnixProcessID',
            new GLib.Variant('(s)', ['org.gnome.Shell']), null, Gio.DBusCallFlags.NONE, 2000, null);
        return reply.deepUnpack()[0];
    } catch (e) {
        return 0;
    }
}

// This session's child: a corvale-gnome whose parent is this session's
// shell (other sessions, of this user or others, have theirs). Its pid, or
// 0 when none runs.
export function findChild(shell) {
    let names;
    try {
        names = Gio.File.new_for_path('/proc').enumerate_children('standard::name',
            Gio.FileQueryInfoFlags.NOFOLLOW_SYMLINKS, null);
    } catch (e) {
        return 0;
    }
    try {
        for (let info = names.next_file(null); info !== null; info = names.next_file(null)) {
            const name = info.get_name();
            if (!/^[0-9]+$/.test(name) || readText(`/proc/${name}/comm`).trim() !== 'corvale-gnome')
                continue;
            // The parent follows the state, after the name in parentheses.
            const stat = readText(`/proc/${name}/stat`);
            const parent = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
            if (Number(parent) === shell)
                return Number(name);
        }
    } finally {
        names.close(null);
    }
    return 0;
}

// What the extension last said of its child in the shell with that pid
// (corvale.js writes it: "running: ...", "starting: ...", "not running:
// WHY; starting it again at HH:MM:SS"); empty when it said nothing.
function childState(shell) {
    const path = GLib.build_filenamev([GLib.get_user_runtime_dir(), `corvale-gnome-${shell}.state`]);
    return readText(path).trim();
}

// The extension's state as the shell reports it (1: on), with its error
// text; null when the shell does not answer. Asked of the shell itself:
// the preferences may run inside the service that owns the name
// org.gnome.Shell.Extensions, which cannot answer its own call.
function extensionState(uuid) {
    try {
        const reply = Gio.DBus.session.call_sync('org.gnome.Shell',
            '/org/gnome/Shell', 'org.gnome.Shell.Extensions', 'GetExtensionInfo',
            new GLib.Variant('(s)', [uuid]), null, Gio.DBusCallFlags.NONE, 2000, null);
        const info = reply.recursiveUnpack()[0];
        return {state: info.state ?? 0, error: info.error ?? ''};
    } catch (e) {
        return null;
    }
}

// Whether Corvale runs in this session, or why it does not.
export function stateLine(uuid) {
    const wayland = GLib.getenv('WAYLAND_DISPLAY') || GLib.getenv('XDG_SESSION_TYPE') === 'wayland';
    if (!wayland)
        return 'Not a Wayland session: here the program corvale does the work, not this extension.';
    const shell = shellPid();
    if (!shell)
        return 'Corvale does not run: GNOME Shell does not answer.';
    const child = findChild(shell);
    if (child)
        return `Corvale runs: its helper corvale-gnome has pid ${child}.`;
    const extension = extensionState(uuid);
    if (!extension)
        return 'Corvale does not run: GNOME Shell does not answer.';
    switch (extension.state) {
    case 1: {
        const said = childState(shell);
        if (said.startsWith('not running: '))
            return `Corvale does not run right now: ${said.slice('not running: '.length)}.`;
        if (said.startsWith('starting: '))
            return `Corvale is starting: its helper ${said.slice('starting: '.length)}.`;
        return 'Corvale does not run right now: the shell starts its helper again within a minute ' +
            '(journalctl --user -b | grep corvale says why it stopped).';
    }
    case 2:
        return 'Corvale does not run: the extension is switched off.';
    case 3:
        return `Corvale does not run: the extension failed to load: ${extension.error}`;
    case 4:
        return 'Corvale does not run: the extension is not made for this GNOME Shell version.';
    default:
        return 'Corvale does not run: the extension is not switched on.';
    }
}

function monitorsGroup(meta) {
    const group = new Adw.PreferencesGroup({
        title: 'Monitors',
        description: 'Red arrows: the corners where Corvale carries a push across, and its way.',
    });
    const state = new Gtk.Label({xalign: 0, wrap: true, margin_top: 8});
    let drawingError = null;
    const showState = () => {
        const label = stateLine(meta.uuid) +
            (drawingError ? ` The corners could not be drawn: ${drawingError.message}` : '');
        if (label !== state.label)
            console.debug(`corvale: preferences: state: ${label}`);
        state.label = label;
        return GLib.SOURCE_CONTINUE;
    };
    const drawing = layoutDrawing(meta, (words, error) => {
        drawingError = error;
        showState();
        // At debug level (G_MESSAGES_DEBUG=Gjs-Console): what a user sees,
        // for a bug report, and for the tests.
        console.debug(`corvale: preferences: ${words} ${state.label}`);
    });
    const stateId = GLib.timeout_add_seconds(GLib.PRIORITY_DEFAULT, STATE_REFRESH_S, showState);
    state.connect('destroy', () => GLib.source_remove(stateId));
    const box = new Gtk.Box({orientation: Gtk.Orientation.VERTICAL});
    box.append(drawing);
    box.append(state);
    group.add(box);
    return group;
}

// Fills the page, already in the preferences window. meta: from the
// extension's metadata, the installed child's path (childPath), the
// protocol version it speaks (protocol, where named) and the uuid.
export function fillPage(page, settings, meta) {
    page.add(monitorsGroup(meta));

    const group = new Adw.PreferencesGroup({
        description: 'Changes apply at once.',
    });

    const corners = new Adw.ActionRow({
        title: 'Corners',
        subtitle: 'Carry the pointer across only from the few pixels at each corner of a monitor',
    });
    const toggle = new Gtk.Switch({valign: Gtk.Align.CENTER});
    settings.bind('corners', toggle, 'active', Gio.SettingsBindFlags.DEFAULT);
    corners.add_suffix(toggle);
    corners.activatable_widget = toggle;
    group.add(corners);

    group.add(spinRow(settings, 'lag', 'Lag (ms)',
        'At least this long between two moves; 0: no lag', 0));
    group.add(spinRow(settings, 'poll', 'Poll (ms)',
        'How often a held-back move is checked again', 1));

    page.add(group);
    // Holds the settings as long as the page lives.
    page._corvaleSettings = settings;
}
