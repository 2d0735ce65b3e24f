// The preferences' drawing of the monitors: each monitor as the
// preferences process sees it, at every live corner an arrow for each way
// a push there is carried, with `nearest` each stretch of an edge the
// word carries, and with `scale` each side of a seam's run the word maps
// in proportion, with the way it is pushed. They come from the installed
// child, started with the settings' words and asked for the barrier set
// of these very monitors, so the drawing shows the decision that moves
// the pointer, not a copy of it.
import Gdk from 'gi://Gdk?version=4.0';
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Gtk from 'gi://Gtk?version=4.0';

import {childWords} from './child_channel.js';
import {childProtocol, layoutRequest} from './child_protocol.js';
import {monitorLetter} from './extension_facts.js';
import {barrierKind, drawingWords, readBarriers} from './layout_corners.js';

// The child answers at once; one that does not within this time is ended.
const ANSWER_TIMEOUT_MS = 3000;

// The rectangles of the monitors GDK knows, in layout pixels.
export function currentMonitors(display = Gdk.Display.get_default()) {
    const list = display.get_monitors();
    const monitors = [];
    for (let i = 0; i < list.get_n_items(); i++) {
        const {x, y, width, height} = list.get_item(i).get_geometry();
        monitors.push({x, y, width, height});
    }
    return monitors;
}

// Asks the child at childPath, started with these words, for the barrier
// set of these monitors: one request, one answer, then its input ends and
// so does it. The only place the preferences speak the child's protocol.
// protocol: the version the extension's metadata names
// ("corvale-protocol"); when it names one, the child is greeted with it
// first and must answer with the same.
export function askChildForCorners(childPath, monitors, protocol, words = []) {
    return new Promise((resolve, reject) => {
        let proc;
        try {
            proc = Gio.Subprocess.new([childPath, ...words],
                Gio.SubprocessFlags.STDIN_PIPE | Gio.SubprocessFlags.STDOUT_PIPE);
        } catch (e) {
            reject(new Error(`could not start ${childPath}: ${e.message}`));
            return;
        }
        const greet = protocol !== undefined;
        const requests = [
            ...greet ? [`hello ${protocol}`] : [],
            layoutRequest(monitors).words.join(' '),
        ];
        const timeoutId = GLib.timeout_add(GLib.PRIORITY_DEFAULT, ANSWER_TIMEOUT_MS, () => {
            proc.force_exit();
            return GLib.SOURCE_REMOVE;
        });
        proc.communicate_utf8_async(`${requests.join('\n')}\n`, null, (p, result) => {
            GLib.source_remove(timeoutId);
            let answers;
            try {
                const [, out] = p.communicate_utf8_finish(result);
                answers = (out ?? '').split('\n');
            } catch (e) {
                reject(new Error(`${childPath} did not answer: ${e.message}`));
                return;
            }
            if (greet && childProtocol(answers[0].split(' ')) !== protocol) {
                reject(new Error(`${childPath} speaks another protocol than ${protocol}; ` +
                    'log out and in to finish the upgrade'));
                return;
            }
            const corners = readBarriers(answers[greet ? 1 : 0] ?? '');
            if (corners)
                resolve(corners);
            else
                reject(new Error(`${childPath} gave no barrier set`));
        });
    });
}

const MARGIN = 24;
const ARROW = 18;

// Draws the monitors scaled into the area, named A, B, C ... as corvale
// --show names them, an arrow out of each live corner, each stretch
// `nearest` carries as an orange band along its edge, and each side
// `scale` maps as a green one, with an arrow out of its middle.
function draw(cr, width, height, monitors, corners) {
    if (monitors.length === 0)
        return;
    const left = Math.min(...monitors.map(m => m.x));
    const top = Math.min(...monitors.map(m => m.y));
    const right = Math.max(...monitors.map(m => m.x + m.width));
    const bottom = Math.max(...monitors.map(m => m.y + m.height));
    const scale = Math.min((width - 2 * MARGIN) / (right - left), (height - 2 * MARGIN) / (bottom - top));
    const ox = (width - (right - left) * scale) / 2;
    const oy = (height - (bottom - top) * scale) / 2;
    const at = (x, y) => [ox + (x - left) * scale, oy + (y - top) * scale];

    cr.setLineWidth(2);
    cr.selectFontFace('Sans', 0, 1);
    monitors.forEach((m, i) => {
        const [x, y] = at(m.x, m.y);
        cr.rectangle(x + 1, y + 1, m.width * scale - 2, m.height * scale - 2);
        cr.setSourceRGB(0.21, 0.52, 0.89);
        cr.fillPreserve();
        cr.setSourceRGB(0.11, 0.25, 0.45);
        cr.stroke();
        cr.setSourceRGB(1, 1, 1);
        cr.setFontSize(16);
        cr.moveTo(x + m.width * scale / 2 - 6, y + m.height * scale / 2);
        cr.showText(monitorLetter(i));
        cr.setFontSize(11);
        cr.moveTo(x + m.width * scale / 2 - 30, y + m.height * scale / 2 + 16);
        cr.showText(`${m.width}×${m.height}`);
    });

    for (const c of corners) {
        let [x, y] = at(c.x, c.y);
        const kind = barrierKind(c, monitors);
        if (kind !== 'corner') {
            // Along the edge: a column for a push left or right, else a row.
            const [ax, ay] = c.dx !== 0 ? [0, c.length * scale] : [c.length * scale, 0];
            if (kind === 'seam')
                cr.setSourceRGB(0.18, 0.66, 0.29);
            else
                cr.setSourceRGB(0.96, 0.47, 0.0);
            cr.setLineWidth(5);
            cr.moveTo(x, y);
            cr.lineTo(x + ax, y + ay);
            cr.stroke();
            cr.setLineWidth(2);
            [x, y] = [x + ax / 2, y + ay / 2];
        } else {
            cr.setSourceRGB(0.88, 0.11, 0.14);
            cr.arc(x, y, 4, 0, 2 * Math.PI);
            cr.fill();
        }
        const [ex, ey] = [x + c.dx * ARROW, y + c.dy * ARROW];
        cr.moveTo(x, y);
        cr.lineTo(ex, ey);
        cr.stroke();
        // The head: two short strokes back from the tip.
        const [px, py] = [-c.dy, c.dx];
        cr.moveTo(ex - c.dx * 7 + px * 5, ey - c.dy * 7 + py * 5);
        cr.lineTo(ex, ey);
        cr.lineTo(ex - c.dx * 7 - px * 5, ey - c.dy * 7 - py * 5);
        cr.stroke();
    }
}

// What the drawing shows, in words, for screen readers; returned too.
function describe(area, monitors, corners) {
    const words = drawingWords(monitors, corners);
    area.update_property([Gtk.AccessibleProperty.LABEL], [words]);
    return words;
}

// The drawing area, redrawn whenever GDK's monitors or the settings
// change. After each answer of the child, onUpdate hears what the drawing
// shows, in words, and the error when it got no barrier set.
export function layoutDrawing({childPath, protocol}, settings, onUpdate) {
    const area = new Gtk.DrawingArea({
        content_height: 240, hexpand: true, accessible_role: Gtk.AccessibleRole.IMG,
    });
    let monitors = [];
    let corners = [];
    let asked = 0;
    area.set_draw_func((a, cr, width, height) => {
        draw(cr, width, height, monitors, corners);
        cr.$dispose();
    });
    const refresh = () => {
        const turn = ++asked;
        monitors = currentMonitors();
        corners = [];
        area.queue_draw();
        askChildForCorners(childPath, monitors, protocol, childWords(settings)).then(found => {
            if (turn !== asked)
                return;
            corners = found;
            area.queue_draw();
            onUpdate(describe(area, monitors, corners), null);
        }).catch(e => {
            if (turn !== asked)
                return;
            onUpdate(describe(area, monitors, []), e);
        });
    };
    // A monitor added or removed changes the list; one moved or resized
    // only changes its own geometry.
    const list = area.get_display().get_monitors();
    let watched = [];
    const watch = () => {
        for (const [monitor, id] of watched)
            monitor.disconnect(id);
        watched = [];
        for (let i = 0; i < list.get_n_items(); i++) {
            const monitor = list.get_item(i);
            watched.push([monitor, monitor.connect('notify::geometry', refresh)]);
        }
    };
    const changedId = list.connect('items-changed', () => {
        watch();
        refresh();
    });
    const settingsId = settings.connect('changed', refresh);
    area.connect('destroy', () => {
        list.disconnect(changedId);
        settings.disconnect(settingsId);
        for (const [monitor, id] of watched)
            monitor.disconnect(id);
    });
    watch();
    refresh();
    return area;
}
