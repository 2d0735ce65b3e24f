// Corvale inside GNOME Shell: the shell's half of the pair. The decision is
// made by the C++ child (corvale-gnome), which child_channel.js starts and
// talks to; this file tells it the monitors and the pushes against the
// barriers it asks for (at live corners, and with `nearest` along the
// stretches of edges the word carries), and carries out the moves it
// answers after checking them.
//
// Shared by both entry files: an ES module that takes from its caller
// whatever differs between shell versions (the Main module, the settings,
// the child's path), so the GNOME 43-44 entry can load it with import().

import Clutter from 'gi://Clutter';
import GLib from 'gi://GLib';
import GObject from 'gi://GObject';
import Meta from 'gi://Meta';

import {heldPixel, liesOnBorder, liesOnPath, lineKey, stopsPush} from './barrier_lines.js';
import {ChildChannel, childWords} from './child_channel.js';
import {rightPanelBarrier} from './shell_private.js';
import {
    PASS_NEGATIVE_X, PASS_NEGATIVE_Y, PASS_POSITIVE_X, PASS_POSITIVE_Y,
    isDecision, layoutRequest, mostBarriers, parseIntegers, readBarrierSet,
} from './child_protocol.js';

// A warp lands asynchronously; the barriers lifted off its path come back
// once it did, or after this many checks of the pointer, one frame apart.
const WARP_CHECK_MS = 10;
const WARP_CHECKS = 20;
// The shell's reading of the pointer can lag a barrier's hit (below): a
// push is judged once the reading shows the pointer where it was held,
// looked at this often, for this long at most.
const CATCH_UP_MS = 5;
const LONGEST_CATCH_UP_US = 250 * 1000;
// The child only ever asks for a check after its poll interval.
const LONGEST_WAIT_MS = 60000;

// The protocol's direction bits as Mutter names them.
function metaDirections(directions) {
    let meta = 0;
    if (directions & PASS_POSITIVE_X)
        meta |= Meta.BarrierDirection.POSITIVE_X;
    if (directions & PASS_POSITIVE_Y)
        meta |= Meta.BarrierDirection.POSITIVE_Y;
    if (directions & PASS_NEGATIVE_X)
        meta |= Meta.BarrierDirection.NEGATIVE_X;
    if (directions & PASS_NEGATIVE_Y)
        meta |= Meta.BarrierDirection.NEGATIVE_Y;
    return meta;
}

export class Corvale {
    // main: the shell's Main module; settings: the extension's Gio.Settings;
    // childPath: the absolute path of corvale-gnome, and protocol: the
    // version of the requests this code speaks, both from metadata.json.
    constructor({main, settings, childPath, protocol}) {
        this._main = main;
        this._settings = settings;
        this._channel = new ChildChannel({
            childPath, protocol,
            wordsNow: () => childWords(this._settings),
            owner: {
                childStarted: () => this._childStarted(),
                childStopped: () => this._childStopped(),
                sendNext: () => this._sendNext(),
                onAnswer: (kind, words) => this._onAnswer(kind, words),
            },
        });
        // [Meta.Barrier, hit handler, left handler, line] of each barrier up.
        this._barriers = [];
        this._signals = [];
        this._waitId = 0;
        this._warpId = 0;
        this._catchUpId = 0;
        // What the child was last told and answered.
        this._monitorsDirty = true;
        this._toldMonitors = [];
        this._barrierLines = null;
        // A check of the pointer due, and where it stood when asked: as
        // the shell reads it, and the pixel the child was told.
        this._checkDue = false;
        this._askedAt = [0, 0];
        this._askedPixel = [0, 0];
        // Where the last warp put the pointer: on a pixel's own border, on
        // the line of a barrier that holds the way back.
        this._landedAt = null;
        // The push the child said no to, until the pointer leaves; the
        // newest push held while the child is busy; the push asked about.
        this._mutedPush = null;
        this._heldPush = null;
        this._pushKey = null;
        this._pushed = null;
        // The barriers lifted off a warp's path, and the warp's way.
        this._liftedKeys = null;
        this._warpWay = [0, 0];
        // The shell's top-bar barrier, watched for pushes along our lines.
        this._panelBarrier = null;
        this._panelHitId = 0;
    }

    // What the tests read of the extension's state, in one place.
    debugState() {
        return {
            ...this._channel.debugState(),
            monitorsDirty: this._monitorsDirty,
            toldMonitors: this._toldMonitors,
            busy: this._checkDue || this._waitId !== 0 || this._warpId !== 0 || this._heldPush !== null,
            barriers: this._barriers.map(([barrier]) => barrier),
            barrierLines: this._barrierLines,
        };
    }

    enable() {
        // Under X11 the X11 corvale serves the session.
        if (!this._isWayland())
            return;
        this._connect(this._main.layoutManager, 'monitors-changed', () => this._onMonitorsChanged());
        this._connect(this._settings, 'changed', () => this._channel.restartNow());
        this._connect(this._main.layoutManager.panelBox, 'notify::allocation', () => this._watchPanelBarrier());
        this._channel.start();
    }

    disable() {
        for (const [object, id] of this._signals)
            object.disconnect(id);
        this._signals = [];
        this._unwatchPanelBarrier();
        this._channel.close();
    }

    // Mutter up to 49 says whether it is the Wayland compositor; from 50 on
    // it has no X11 backend left and no call to ask.
    _isWayland() {
        if (typeof Meta.is_wayland_compositor === 'function')
            return Meta.is_wayland_compositor();
        return true;
    }

    _connect(object, signal, callback) {
        this._signals.push([object, object.connect(signal, callback)]);
    }

    // The child

    // A new child knows nothing yet: the layout goes out first.
    _childStarted() {
        this._monitorsDirty = true;
        this._checkDue = false;
        this._mutedPush = null;
        this._heldPush = null;
        this._liftedKeys = null;
    }

    // The child ended: everything that waits on it ends too.
    _childStopped() {
        if (this._waitId)
            GLib.source_remove(this._waitId);
        this._waitId = 0;
        if (this._warpId)
            GLib.source_remove(this._warpId);
        this._warpId = 0;
        if (this._catchUpId)
            GLib.source_remove(this._catchUpId);
        this._catchUpId = 0;
        this._destroyBarriers();
        this._barrierLines = null;
        this._liftedKeys = null;
        this._heldPush = null;
    }

    // Requests: one at a time, each answered by one line (child_channel.js).

    // The versions are compared first, then the layout goes out before
    // anything else the child is asked.
    _sendNext() {
        if (!this._channel.canSend())
            return;
        if (!this._channel.greeted) {
            this._channel.sendHello();
        } else if (this._monitorsDirty) {
            this._monitorsDirty = false;
            const {told, words} = layoutRequest(this._main.layoutManager.monitors);
            this._toldMonitors = told;
            this._channel.send('monitors', words);
        } else if (this._checkDue) {
            this._checkDue = false;
            const [x, y] = global.get_pointer();
            this._askedAt = [x, y];
            this._askedPixel = [x, y];
            this._channel.send('check', ['check', x, y, this._cursorShown()]);
        } else if (this._heldPush && !this._waitId && !this._warpId) {
            this._judgeHeldPush();
        }
    }

    _onAnswer(kind, words) {
        return kind === 'monitors' ? this._onBarriers(words) : this._onDecision(kind, words);
    }

    // Answers: each handler returns what was wrong with the answer, or
    // nothing when it was sound.

    // Every barrier must lie on a border of the layout the child was told,
    // as a move must land on a monitor: anything else is garbage.
    _onBarriers(words) {
        const set = readBarrierSet(words, mostBarriers(this._toldMonitors.length));
        if (set.garbage)
            return set.garbage;
        const lines = set.lines;
        for (const {x1, y1, x2, y2} of lines) {
            if (!liesOnBorder({x1, y1, x2, y2}, this._toldMonitors))
                return `a barrier off the monitors' borders (${x1} ${y1} ${x2} ${y2})`;
        }
        // The layout changed while the child answered: the barriers for the
        // new one follow at once.
        if (this._monitorsDirty)
            return null;
        this._barrierLines = lines;
        // During a warp the barriers on its path stay down until it landed.
        this._createBarriers();
        return null;
    }

    _onDecision(kind, words) {
        // An answer to the layout before this one is of no use.
        if (this._monitorsDirty)
            return isDecision(words) ? null : 'no decision';
        switch (words[0]) {
        case 'stay':
            if (words.length !== 1)
                return 'no decision';
            if (kind === 'hit') {
                this._muteUntilPointerLeaves();
                this._letThrough();
            }
            return null;
        case 'wait':
            return words.length === 2 && this._wait(words[1]) ? null : 'no decision';
        case 'move':
            return words.length === 3 ? this._move(words[1], words[2]) : 'no decision';
        default:
            return 'no decision';
        }
    }

    _wait(word) {
        const ms = parseIntegers([word])?.[0];
        if (ms === undefined || ms < 1 || ms > LONGEST_WAIT_MS)
            return false;
        this._waitId = GLib.timeout_add(GLib.PRIORITY_DEFAULT, ms, () => {
            this._waitId = 0;
            this._checkDue = true;
            this._sendNext();
            return GLib.SOURCE_REMOVE;
        });
        return true;
    }

    // Warps only to a whole pixel on a monitor. A barrier on the way would
    // stop the warp, so the few that lie on its path are down until it
    // landed; every other barrier stays up and takes the next push.
    _move(xWord, yWord) {
        const target = parseIntegers([xWord, yWord]);
        if (!target)
            return 'no decision';
        const [x, y] = target;
        const contains = (m, px, py) =>
            px >= m.x && px < m.x + m.width && py >= m.y && py < m.y + m.height;
        const monitors = this._main.layoutManager.monitors;
        const monitor = monitors.find(m => contains(m, x, y));
        if (!monitor)
            return `a move off every monitor (${x} ${y})`;
        // The pointer has moved on since it was asked about: the move is of
        // no use to where it is now, and a push held meanwhile is judged.
        const [px, py] = global.get_pointer();
        if (px !== this._askedAt[0] || py !== this._askedAt[1])
            return null;
        // The path starts on the pixel the child was told, the one a
        // barrier holds the pointer on.
        const [fx, fy] = this._askedPixel;
        const from = monitors.find(m => contains(m, fx, fy));
        this._liftBarriersOnPath(fx, fy, x, y);
        this._warpWay = [Math.sign(x - fx), Math.sign(y - fy)];
        this._landedAt = [x, y];
        this._seat().warp_pointer(x, y);
        // The target lies on another monitor than the pointer did, so the
        // pointer seen on the target's monitor, or off the one it was warped
        // from, means the warp has landed, even when the mouse has carried
        // it on since.
        let checks = 0;
        this._warpId = GLib.timeout_add(GLib.PRIORITY_DEFAULT, WARP_CHECK_MS, () => {
            const [qx, qy] = global.get_pointer();
            const landed = contains(monitor, qx, qy) || (from && !contains(from, qx, qy));
            if (!landed && ++checks < WARP_CHECKS)
                return GLib.SOURCE_CONTINUE;
            this._warpId = 0;
            this._restoreLiftedBarriers();
            this._sendNext();
            return GLib.SOURCE_REMOVE;
        });
        return null;
    }

    _seat() {
        const backend = global.stage.context?.get_backend?.() ?? Clutter.get_default_backend();
        return backend.get_default_seat();
    }

    // Barriers

    _createBarriers() {
        this._destroyBarriers();
        for (const line of this._barrierLines ?? []) {
            if (!this._liftedKeys?.has(lineKey(line)))
                this._addBarrier(line);
        }
        this._watchPanelBarrier();
    }

    _addBarrier(line) {
        const backend = global.backend ?? Meta.get_backend();
        const properties = {backend, ...line, directions: metaDirections(line.directions)};
        if (GObject.Object.find_property.call(Meta.Barrier, 'flags'))
            properties.flags = Meta.BarrierFlags.NONE;
        const barrier = new Meta.Barrier(properties);
        const hitId = barrier.connect('hit', (b, event) => this._onHit(b, line, event));
        const leftId = barrier.connect('left', () => {
            this._mutedPush = null;
        });
        this._barriers.push([barrier, hitId, leftId, line]);
    }

    _liftBarriersOnPath(px, py, x, y) {
        this._liftedKeys = new Set();
        const kept = [];
        for (const entry of this._barriers) {
            const [barrier, hitId, leftId, line] = entry;
            if (!liesOnPath(line, px, py, x, y)) {
                kept.push(entry);
                continue;
            }
            this._liftedKeys.add(lineKey(line));
            barrier.disconnect(hitId);
            barrier.disconnect(leftId);
            barrier.destroy();
        }
        this._barriers = kept;
    }

    // The lifted barriers back, as far as the layout still has them.
    _restoreLiftedBarriers() {
        const lifted = this._liftedKeys;
        this._liftedKeys = null;
        if (!lifted)
            return;
        for (const line of this._barrierLines ?? []) {
            if (lifted.has(lineKey(line)))
                this._addBarrier(line);
        }
    }

    // The shell holds the pointer at the right end of the top bar with a
    // barrier of its own on the primary monitor's right edge. Where one of
    // ours lies on the same line, Mutter reports the push to the shell's
    // alone, so such pushes are taken from there ("A top-right, pushed
    // right" in tests/e2e/gnome/crossing.sh).
    _watchPanelBarrier() {
        const panelBarrier = rightPanelBarrier(this._main);
        if (panelBarrier === this._panelBarrier)
            return;
        this._unwatchPanelBarrier();
        if (!panelBarrier)
            return;
        this._panelBarrier = panelBarrier;
        this._panelHitId = panelBarrier.connect('hit', (b, event) => {
            const line = this._barrierLines?.find(ours => stopsPush(ours, event));
            if (line)
                this._onHit(null, line, event);
        });
    }

    _unwatchPanelBarrier() {
        if (this._panelBarrier)
            this._panelBarrier.disconnect(this._panelHitId);
        this._panelBarrier = null;
        this._panelHitId = 0;
    }

    _destroyBarriers() {
        for (const [barrier, hitId, leftId] of this._barriers) {
            barrier.disconnect(hitId);
            barrier.disconnect(leftId);
            barrier.destroy();
        }
        this._barriers = [];
    }

    // A push against a barrier: the child decides, unless it already said
    // no to this very push. The push's place is the event's: the point
    // Mutter clamped the motion to, on the barrier's line. The shell's own
    // reading of the pointer can still be from before that motion (the hit
    // may reach the shell before the motion does), and a push judged from
    // there would be answered for the wrong place. A push is asked once the
    // reading shows the pointer where it was held; one made while the
    // child is busy (a request outstanding, a check or a lag's wait due, a
    // warp in flight) is held, the newest only, and judged once that ends
    // if the pointer still stands there.
    // A push made while a client holds a grab (a window dragged) is judged
    // like any other, event.grabbed or not: GNOME's PressureBarrier drops
    // those, but a drag carried across a corner is what the user asked for.
    _onHit(barrier, line, event) {
        if (!this._channel.running)
            return;
        const at = [Math.trunc(event.x), Math.trunc(event.y)];
        const way = [Math.sign(event.dx), Math.sign(event.dy)];
        // Our own warp meeting a barrier of the shell's on its way is no push.
        if (this._warpId && way[0] === this._warpWay[0] && way[1] === this._warpWay[1])
            return;
        // The child is told the pixel the pointer stands on, short of our
        // line on a right or bottom side, not the line's own, a pixel
        // beyond the monitor; but where our warp put it, it stands on the
        // line itself, on the landing's pixel.
        const landed = this._landedAt?.[0] === at[0] && this._landedAt?.[1] === at[1];
        if (!landed)
            this._landedAt = null;
        const [x, y] = landed ? at : heldPixel(line, at[0], at[1], ...way);
        // Whether the cursor shows is part of the push: a game that hid it
        // may have ended since a no, and the same push must then be asked.
        const push = [x, y, ...way, this._cursorShown()];
        const key = push.join(' ');
        if (key === this._mutedPush)
            return;
        this._heldPush = {
            key, push, at,
            pushed: barrier ? [barrier, event] : null,
            madeUs: GLib.get_monotonic_time(),
        };
        this._sendNext();
    }

    // The held push, asked of the child once the shell's reading shows the
    // pointer where it was held (on the line, or on the pixel short of
    // it); a push from where the pointer has left is stale.
    _judgeHeldPush() {
        const {key, push, at, pushed, madeUs} = this._heldPush;
        const [x, y] = global.get_pointer();
        const there = (x === at[0] && y === at[1]) || (x === push[0] && y === push[1]);
        if (!there && key !== this._mutedPush &&
            GLib.get_monotonic_time() - madeUs < LONGEST_CATCH_UP_US) {
            this._lookAgainSoon();
            return;
        }
        this._heldPush = null;
        if (!there || key === this._mutedPush) {
            this._sendNext();
            return;
        }
        this._pushKey = key;
        this._pushed = pushed;
        this._askedAt = [x, y];
        this._askedPixel = [push[0], push[1]];
        this._channel.send('hit', ['hit', ...push]);
    }

    _lookAgainSoon() {
        if (this._catchUpId)
            return;
        this._catchUpId = GLib.timeout_add(GLib.PRIORITY_DEFAULT, CATCH_UP_MS, () => {
            this._catchUpId = 0;
            this._sendNext();
            return GLib.SOURCE_REMOVE;
        });
    }

    // 1 while the shell shows the cursor, else 0: the child never moves a
    // hidden one. Mutter hides it when the client under the pointer sets no
    // cursor image (a game that reads the mouse itself does) and when the
    // shell hides the pointer. Whether a client has locked or confined the
    // pointer Mutter keeps to itself; a locked pointer does not move and a
    // confined one stays inside its window, so neither meets our barriers
    // unless that window reaches the monitor's corner.
    _cursorShown() {
        const tracker = global.backend?.get_cursor_tracker?.() ??
            Meta.CursorTracker.get_for_display(global.display);
        return tracker.get_pointer_visible() && tracker.get_sprite() ? 1 : 0;
    }

    // Muted until the pointer leaves: the child said no to this push, and the
    // same push again (the same place, way and cursor shown or hidden) would
    // get the same no, so it is not asked again until the pointer leaves the
    // barrier (its 'left' signal unmutes it).
    _muteUntilPointerLeaves() {
        this._mutedPush = this._pushKey;
    }

    // Barrier ends are inclusive, so a barrier also covers the first line of
    // the pixel past its corner or its stretch; a push there that the child
    // leaves alone goes on as if the barrier were not there.
    _letThrough() {
        const [barrier, event] = this._pushed ?? [];
        if (barrier && this._barriers.some(([b]) => b === barrier))
            barrier.release(event);
    }

    _onMonitorsChanged() {
        this._monitorsDirty = true;
        this._sendNext();
    }
}
