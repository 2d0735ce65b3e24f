// The preferences page, shared by both prefs entries: an ES module. At the
// top a drawing of the monitors with the corners (with Nearest the
// stretches of edges, with Scale the sides of seams) Corvale carries
// across and a line saying whether it runs; under them the five settings.
import Adw from 'gi://Adw?version=1';
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Gtk from 'gi://Gtk?version=4.0';

import {childStatePath} from './child_channel.js';
import {layoutDrawing} from './layout_drawing.js';
import {findChild, readText} from './session_files.js';
import {describeState, isWaylandSession} from './state_words.js';

// The state line is read again this often while the page is open, so a
// child the shell starts again shows up.
const STATE_REFRESH_S = 5;

function switchRow(settings, key, title, subtitle) {
    const row = new Adw.ActionRow({title, subtitle});
    const toggle = new Gtk.Switch({valign: Gtk.Align.CENTER});
    settings.bind(key, toggle, 'active', Gio.SettingsBindFlags.DEFAULT);
    row.add_suffix(toggle);
    row.activatable_widget = toggle;
    return row;
}

function spinRow(settings, key, title, subtitle, lower) {
    const row = new Adw.ActionRow({title, subtitle});
    const spin = Gtk.SpinButton.new_with_range(lower, 10000, 10);
    spin.valign = Gtk.Align.CENTER;
    settings.bind(key, spin, 'value', Gio.SettingsBindFlags.DEFAULT);
    row.add_suffix(spin);
    row.activatable_widget = spin;
    return row;
}

// Everything the state line reads is read asynchronously, as GNOME Shell's
// own code reads: a shell that hangs, the very case the line is there to
// report, must never freeze this window.
Gio._promisify(Gio.DBusConnection.prototype, 'call', 'call_finish');

// A D-Bus call answers within this, or counts as no answer.
const CALL_TIMEOUT_MS = 2000;

// A method's answer, unpacked; null when there is none in time.
async function callMethod(name, path, iface, method, args, cancellable) {
    try {
        const reply = await Gio.DBus.session.call(name, path, iface, method, args, null,
            Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, cancellable);
        return reply.recursiveUnpack();
    } catch (e) {
        return null;
    }
}

// The pid of the shell of this session: the owner of org.gnome.Shell on
// its bus; 0 when none answers.
async function shellPid(cancellable) {
    const reply = await callMethod('org.freedesktop.DBus', '/org/freedesktop/DBus',
        'org.freedesktop.DBus', 'GetConnectionUnixProcessID',
        new GLib.Variant('(s)', ['org.gnome.Shell']), cancellable);
    return reply ? reply[0] : 0;
}

// What the extension last said of its child in the shell with that pid
// (child_channel.js writes it: "running: ...", "starting: ...", "not running:
// WHY; starting it again at HH:MM:SS"); empty when it said nothing.
async function childSaid(shell, cancellable) {
    return (await readText(childStatePath(shell), cancellable)).trim();
}

// The extension's state as the shell reports it (1: on), with its error
// text; null when the shell does not answer. Asked of the shell itself:
// the preferences may run inside the service that owns the name
// org.gnome.Shell.Extensions, which cannot answer its own call.
async function extensionState(uuid, cancellable) {
    const reply = await callMethod('org.gnome.Shell', '/org/gnome/Shell',
        'org.gnome.Shell.Extensions', 'GetExtensionInfo', new GLib.Variant('(s)', [uuid]),
        cancellable);
    if (!reply)
        return null;
    const info = reply[0];
    return {state: info.state ?? 0, error: info.error ?? ''};
}

// Whether Corvale runs in this session, or why it does not.
export async function stateLine(uuid, cancellable) {
    const facts = {
        wayland: isWaylandSession(GLib.getenv('WAYLAND_DISPLAY'), GLib.getenv('XDG_SESSION_TYPE')),
        shell: 0,
        child: 0,
        said: '',
        extension: null,
    };
    if (facts.wayland)
        facts.shell = await shellPid(cancellable);
    if (facts.shell)
        facts.child = await findChild(facts.shell, cancellable);
    if (facts.shell && !facts.child) {
        facts.said = await childSaid(facts.shell, cancellable);
        facts.extension = await extensionState(uuid, cancellable);
    }
    return describeState(facts);
}

function monitorsGroup(meta, settings) {
    const group = new Adw.PreferencesGroup({
        title: 'Monitors',
        description: 'Red arrows: the corners where Corvale carries a push across, and its way. ' +
            'Orange bands: the stretches of edges Nearest carries to the nearest pixel of the monitor they face. ' +
            'Green bands: the sides where Scale maps a crossing in proportion onto the monitors across the seam.',
    });
    let stateText = 'Corvale: looking whether it runs ...';
    const state = new Gtk.Label({label: stateText, xalign: 0, wrap: true, margin_top: 8});
    const cancellable = new Gio.Cancellable();
    let drawingWords = '';
    let drawingError = null;
    const show = () => {
        state.label = stateText +
            (drawingError ? ` The corners could not be drawn: ${drawingError.message}` : '');
        // At debug level (G_MESSAGES_DEBUG=Gjs-Console): what a user sees,
        // for a bug report, and for the tests.
        console.debug(`corvale: preferences: ${drawingWords} ${state.label}`);
    };
    // One reading at a time: a shell that does not answer holds one for
    // the call's timeout, never the window.
    let reading = false;
    const readState = () => {
        if (reading)
            return GLib.SOURCE_CONTINUE;
        reading = true;
        stateLine(meta.uuid, cancellable).then(text => {
            if (cancellable.is_cancelled())
                return;
            stateText = text;
            show();
        }).catch(e => logError(e, 'corvale: preferences')).finally(() => {
            reading = false;
        });
        return GLib.SOURCE_CONTINUE;
    };
    const drawing = layoutDrawing(meta, settings, (words, error) => {
        drawingWords = words;
        drawingError = error;
        show();
    });
    readState();
    const stateId = GLib.timeout_add_seconds(GLib.PRIORITY_DEFAULT, STATE_REFRESH_S, readState);
    state.connect('destroy', () => {
        cancellable.cancel();
        GLib.source_remove(stateId);
    });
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
    page.add(monitorsGroup(meta, settings));

    const group = new Adw.PreferencesGroup({
        description: 'Changes apply at once.',
    });

    group.add(switchRow(settings, 'corners', 'Corners',
        'Carry the pointer across only from the few pixels at each corner of a monitor'));
    group.add(switchRow(settings, 'nearest', 'Nearest',
        'Where an edge faces another monitor elsewhere along its line, carry a push there ' +
        'to the nearest pixel of that monitor'));
    group.add(switchRow(settings, 'scale', 'Scale',
        'Where monitors of different sizes meet, a crossing keeps its place along the edge ' +
        'in proportion: mid-height of one lands at mid-height of the other'));

    group.add(spinRow(settings, 'lag', 'Lag (ms)',
        'At least this long between two moves; 0: no lag (the word "lag 0" means 500)', 0));
    group.add(spinRow(settings, 'poll', 'Poll (ms)',
        'How often a held-back move is checked again', 1));

    page.add(group);
    // The page holds the settings as long as it lives: its handler's
    // closure keeps them, with no property added to the widget.
    page.connect('destroy', () => settings.apply());
}
