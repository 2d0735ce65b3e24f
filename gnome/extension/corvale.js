// Corvale inside GNOME Shell: the shell's half of the pair. The decision is
// made by the C++ child (corvale-gnome), started here with private pipes;
// this file tells it the monitors and the pushes against the corner
// barriers, and carries out the moves it answers after checking them.
//
// Shared by both entry files: an ES module that takes from its caller
// whatever differs between shell versions (the Main module, the settings,
// the child's path), so the GNOME 43-44 entry can load it with import().

import Clutter from 'gi://Clutter';
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import GObject from 'gi://GObject';
import Meta from 'gi://Meta';

// The child must answer each request within this time.
const ANSWER_TIMEOUT_MS = 1000;
// No sane answer is longer: the longest is the barrier set of the largest
// layout the child serves (16 monitors, 8 barriers each), about 7 KiB.
const MAX_LINE_BYTES = 16384;
// Restart delays after the child ended: 1, 2, 4 ... 60 s, back to 1 s once
// a child has run this long.
const FIRST_RESTART_S = 1;
const LAST_RESTART_S = 60;
const RAN_WELL_S = 60;
// A warp lands asynchronously; the barriers lifted off its path come back
// once it did, or after this many checks of the pointer, one frame apart.
const WARP_CHECK_MS = 10;
const WARP_CHECKS = 20;
// The child only ever asks for a check after its poll interval.
const LONGEST_WAIT_MS = 60000;
// A corner pixel has at most eight outward sides that can need a barrier.
const MOST_BARRIERS_PER_MONITOR = 8;
// Mutter takes barrier coordinates in 0..32767 and puts its default in
// place of any other, which can turn one bad line into a barrier across
// the whole desktop.
const LARGEST_BARRIER_COORDINATE = 32767;

const INTEGER = /^-?[0-9]{1,9}$/;

// Where the extension says whether its child runs, or why not, for the
// preferences and corvale --show (other processes of this user's session):
// one line in the user's runtime folder, in a file named after the shell's
// pid, so each shell has its own and none is mistaken for another's.
export function childStatePath(shellPid) {
    return GLib.build_filenamev([GLib.get_user_runtime_dir(), `corvale-gnome-${shellPid}.state`]);
}

// Whether the child's version mismatch was named in this shell already:
// the journal hears of it once, however often the extension is enabled.
let upgradeNamed = false;

function parseIntegers(words) {
    if (!words.every(w => INTEGER.test(w)))
        return null;
    return words.map(w => Number.parseInt(w, 10));
}

// Whether a barrier line lies on the border of one of the monitors, inside
// the coordinates Mutter takes. The child only ever puts barriers on the
// sides of corner pixels.
function liesOnBorder(line, monitors) {
    const inRange = v => v >= 0 && v <= LARGEST_BARRIER_COORDINATE;
    if (![line.x1, line.y1, line.x2, line.y2].every(inRange))
        return false;
    return monitors.some(m => {
        const right = m.x + m.width, bottom = m.y + m.height;
        if (line.x1 === line.x2)
            return (line.x1 === m.x || line.x1 === right) && line.y1 >= m.y && line.y2 <= bottom;
        return (line.y1 === m.y || line.y1 === bottom) && line.x1 >= m.x && line.x2 <= right;
    });
}

// The protocol version a child names in its answer to hello: 0 for a child
// from before versions, which answers a line it cannot read with stay;
// undefined for anything else.
function childProtocol(words) {
    if (words.length === 2 && words[0] === 'hello' && INTEGER.test(words[1]))
        return Number.parseInt(words[1], 10);
    if (words.length === 1 && words[0] === 'stay')
        return 0;
    return undefined;
}

// Whether a barrier line of ours would have stopped the push of this
// barrier event: the event's point lies on the line and the push goes the
// way the line blocks.
function stopsPush(line, event) {
    const blocks = bit => (line.directions & bit) === 0;
    if (line.x1 === line.x2) {
        return event.x === line.x1 && event.y >= line.y1 && event.y <= line.y2 &&
            ((event.dx > 0 && blocks(1)) || (event.dx < 0 && blocks(4)));
    }
    return event.y === line.y1 && event.x >= line.x1 && event.x <= line.x2 &&
        ((event.dy > 0 && blocks(2)) || (event.dy < 0 && blocks(8)));
}

function lineKey(line) {
    return `${line.x1} ${line.y1} ${line.x2} ${line.y2} ${line.directions}`;
}

// Whether a barrier line could stop a warp from the pixel at px,py to the
// point x,y: the line touches the box the warp sweeps (the pointer stands
// anywhere inside its pixel) and blocks a way the warp goes.
function liesOnPath(line, px, py, x, y) {
    const blocks = bit => (line.directions & bit) === 0;
    const left = Math.min(px, x), right = Math.max(px + 1, x);
    const top = Math.min(py, y), bottom = Math.max(py + 1, y);
    if (line.x2 < left || line.x1 > right || line.y2 < top || line.y1 > bottom)
        return false;
    // From inside the pixel to its own left or top border is still a
    // motion that way.
    if (line.x1 === line.x2)
        return (x > px && blocks(1)) || (x <= px && blocks(4));
    return (y > py && blocks(2)) || (y <= py && blocks(8));
}

// The words the child reads, from the settings: the same words the other
// builds take on their command line. No `lag 0`: the child reads a lag
// without a usable number as the default lag.
export function childWords(settings) {
    const words = [];
    if (settings.get_boolean('corners'))
        words.push('corners');
    const lag = settings.get_int('lag');
    if (lag > 0)
        words.push('lag', String(lag));
    words.push('poll', String(Math.max(1, settings.get_int('poll'))));
    return words;
}

export class Corvale {
    // main: the shell's Main module; settings: the extension's Gio.Settings;
    // childPath: the absolute path of corvale-gnome, and protocol: the
    // version of the requests this code speaks, both from metadata.json.
    constructor({main, settings, childPath, protocol}) {
        this._main = main;
        this._settings = settings;
        this._childPath = childPath;
        this._protocol = protocol;
        this._awaitingLogin = false;
        this._barriers = [];
        this._signals = [];
        this._proc = null;
        this._restartDelay = FIRST_RESTART_S;
        this._restartId = 0;
        this._answerTimeoutId = 0;
        this._waitId = 0;
        this._warpId = 0;
    }

    enable() {
        // Under X11 the X11 corvale serves the session.
        if (!this._isWayland())
            return;
        this._connect(this._main.layoutManager, 'monitors-changed', () => this._onMonitorsChanged());
        this._connect(this._settings, 'changed', () => this._restartNow());
        this._connect(this._main.layoutManager.panelBox, 'notify::allocation', () => this._watchPanelBarrier());
        this._start();
    }

    disable() {
        for (const [object, id] of this._signals)
            object.disconnect(id);
        this._signals = [];
        this._unwatchPanelBarrier();
        this._stop();
        if (this._restartId) {
            GLib.source_remove(this._restartId);
            this._restartId = 0;
        }
        this._tellChildState(null);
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

    // What the preferences and corvale --show say of the child: TEXT, or
    // nothing (the file removed) once the extension is off.
    _tellChildState(text) {
        const path = childStatePath(new Gio.Credentials().get_unix_pid());
        try {
            if (text === null)
                GLib.unlink(path);
            else
                GLib.file_set_contents(path, `${text}\n`);
        } catch (e) {
            // Only the state shown elsewhere is lost; the work goes on.
        }
    }

    // The child

    _start() {
        this._restartId = 0;
        this._cancellable = new Gio.Cancellable();
        this._buffer = new Uint8Array(0);
        this._asked = null;
        this._greeted = false;
        this._monitorsDirty = true;
        this._checkDue = false;
        this._mutedPush = null;
        this._heldPush = null;
        this._liftedKeys = null;
        this._decoder = new TextDecoder('utf-8', {fatal: true});
        try {
            this._proc = Gio.Subprocess.new([this._childPath, ...childWords(this._settings)],
                Gio.SubprocessFlags.STDIN_PIPE | Gio.SubprocessFlags.STDOUT_PIPE);
        } catch (e) {
            this._proc = null;
            this._scheduleRestart(`could not start ${this._childPath}: ${e.message}`);
            return;
        }
        this._tellChildState(`starting: pid ${this._proc.get_identifier()} has not answered hello yet`);
        this._startedAt = GLib.get_monotonic_time();
        this._stdin = this._proc.get_stdin_pipe();
        this._stdout = this._proc.get_stdout_pipe();
        const proc = this._proc;
        proc.wait_async(this._cancellable, () => {
            if (proc === this._proc)
                this._onChildEnded();
        });
        this._readMore();
        this._sendNext();
    }

    // Ends the child and everything that waits on it.
    _stop() {
        this._cancellable?.cancel();
        this._cancellable = null;
        for (const id of ['_answerTimeoutId', '_waitId', '_warpId']) {
            if (this[id]) {
                GLib.source_remove(this[id]);
                this[id] = 0;
            }
        }
        this._destroyBarriers();
        this._barrierLines = null;
        this._liftedKeys = null;
        this._heldPush = null;
        if (this._proc) {
            this._proc.force_exit();
            this._proc = null;
        }
        this._stdin = null;
        this._stdout = null;
    }

    _onChildEnded() {
        const status = this._proc.get_if_exited()
            ? `exited with ${this._proc.get_exit_status()}`
            : `ended by signal ${this._proc.get_term_sig()}`;
        this._proc = null;
        this._stop();
        this._scheduleRestart(`the child ${status}`);
    }

    // The child broke the protocol or hung: it is ended and started again later.
    _fault(why) {
        this._stop();
        this._scheduleRestart(why);
    }

    _scheduleRestart(why) {
        const ranFor = this._startedAt ? (GLib.get_monotonic_time() - this._startedAt) / 1e6 : 0;
        this._startedAt = 0;
        if (ranFor >= RAN_WELL_S)
            this._restartDelay = FIRST_RESTART_S;
        const delay = this._restartDelay;
        this._restartDelay = Math.min(this._restartDelay * 2, LAST_RESTART_S);
        console.warn(`corvale: ${why}; starting it again in ${delay} s`);
        const at = GLib.DateTime.new_now_local().add_seconds(delay).format('%H:%M:%S');
        this._tellChildState(`not running: ${why}; starting it again at ${at}`);
        this._restartId = GLib.timeout_add_seconds(GLib.PRIORITY_DEFAULT, delay, () => {
            this._start();
            return GLib.SOURCE_REMOVE;
        });
    }

    // After an upgrade in the running session the shell keeps this code but
    // starts the child now installed, which may speak another version. It
    // is said once; no child is started again until the extension is next
    // enabled (the next login, at the latest, loads the new code).
    _awaitLogin(theirs) {
        this._stop();
        this._awaitingLogin = true;
        this._tellChildState(`not running: the child speaks protocol ${theirs}, this extension ` +
            `${this._protocol}: log out and in to finish the upgrade`);
        if (upgradeNamed)
            return;
        upgradeNamed = true;
        console.warn(`corvale: the child speaks protocol ${theirs}, this extension ${this._protocol}: ` +
            'log out and in to finish the upgrade');
    }

    // A settings change: the child starts again at once with the new words.
    _restartNow() {
        if (this._awaitingLogin)
            return;
        this._stop();
        if (this._restartId)
            GLib.source_remove(this._restartId);
        this._restartDelay = FIRST_RESTART_S;
        this._start();
    }

    // Requests: one at a time, each answered by one line.

    _send(kind, words) {
        this._asked = kind;
        try {
            this._stdin.write_all(new TextEncoder().encode(`${words.join(' ')}\n`), null);
        } catch (e) {
            this._fault(`could not write to the child: ${e.message}`);
            return;
        }
        // The shell's main loop can be held up past the time (its own
        // start, a loaded machine) with the answer already in the pipe: the
        // fault waits for an idle moment, after the reads the loop has due.
        this._answerTimeoutId = GLib.timeout_add(GLib.PRIORITY_DEFAULT, ANSWER_TIMEOUT_MS, () => {
            this._answerTimeoutId = GLib.idle_add(GLib.PRIORITY_DEFAULT_IDLE, () => {
                this._answerTimeoutId = 0;
                this._fault(kind === 'hello' ? 'the child did not answer hello' : 'the child did not answer');
                return GLib.SOURCE_REMOVE;
            });
            return GLib.SOURCE_REMOVE;
        });
    }

    // The versions are compared first, then the layout goes out before
    // anything else the child is asked.
    _sendNext() {
        if (!this._proc || this._asked)
            return;
        if (!this._greeted) {
            this._send('hello', ['hello', this._protocol]);
        } else if (this._monitorsDirty) {
            this._monitorsDirty = false;
            this._toldMonitors = this._main.layoutManager.monitors.map(
                ({x, y, width, height}) => ({x, y, width, height}));
            const words = ['monitors'];
            for (const m of this._toldMonitors)
                words.push(m.x, m.y, m.width, m.height);
            this._send('monitors', words);
        } else if (this._checkDue) {
            this._checkDue = false;
            const [x, y] = global.get_pointer();
            this._askedAt = [x, y];
            this._send('check', ['check', x, y]);
        } else if (this._heldPush && !this._waitId && !this._warpId) {
            this._judgeHeldPush();
        }
    }

    _readMore() {
        const cancellable = this._cancellable;
        this._stdout.read_bytes_async(MAX_LINE_BYTES, GLib.PRIORITY_DEFAULT, cancellable,
            (stream, result) => {
                if (cancellable.is_cancelled())
                    return;
                let bytes;
                try {
                    bytes = stream.read_bytes_finish(result);
                } catch (e) {
                    if (!e.matches(Gio.IOErrorEnum, Gio.IOErrorEnum.CANCELLED))
                        this._fault(`could not read from the child: ${e.message}`);
                    return;
                }
                // End of file: the child is ending; wait_async reports it.
                if (bytes.get_size() === 0)
                    return;
                this._onBytes(bytes.toArray());
                if (!cancellable.is_cancelled())
                    this._readMore();
            });
    }

    _onBytes(data) {
        const joined = new Uint8Array(this._buffer.length + data.length);
        joined.set(this._buffer);
        joined.set(data, this._buffer.length);
        let start = 0;
        for (let end = joined.indexOf(10); end >= 0; end = joined.indexOf(10, start)) {
            if (end - start > MAX_LINE_BYTES) {
                this._fault('the child sent a line too long');
                return;
            }
            let line;
            try {
                line = this._decoder.decode(joined.subarray(start, end));
            } catch (e) {
                this._fault('the child sent bytes that are no text');
                return;
            }
            start = end + 1;
            this._onLine(line);
            // The line may have ended this child.
            if (!this._proc)
                return;
        }
        this._buffer = joined.slice(start);
        if (this._buffer.length > MAX_LINE_BYTES)
            this._fault('the child sent a line too long');
    }

    _onLine(line) {
        const kind = this._asked;
        if (!kind) {
            this._fault('the child said something nobody asked for');
            return;
        }
        this._asked = null;
        GLib.source_remove(this._answerTimeoutId);
        this._answerTimeoutId = 0;
        const words = line.split(' ');
        if (kind === 'hello') {
            this._onHello(words);
            return;
        }
        const garbage = kind === 'monitors' ? this._onBarriers(words) : this._onDecision(kind, words);
        if (garbage) {
            this._fault(`the child answered ${kind === 'monitors' ? 'the layout' : 'a push'} with garbage: ${garbage}`);
            return;
        }
        this._sendNext();
    }

    _onHello(words) {
        const theirs = childProtocol(words);
        if (theirs === undefined) {
            this._fault('the child answered hello with garbage');
            return;
        }
        if (theirs !== this._protocol) {
            this._awaitLogin(theirs);
            return;
        }
        this._greeted = true;
        this._tellChildState(`running: pid ${this._proc.get_identifier()}`);
        this._sendNext();
    }

    // Answers: each handler returns what was wrong with the answer, or
    // nothing when it was sound.

    // Every barrier must lie on a border of the layout the child was told,
    // as a move must land on a monitor: anything else is garbage.
    _onBarriers(words) {
        if (words[0] !== 'barriers')
            return 'no barrier set';
        const numbers = parseIntegers(words.slice(1));
        if (!numbers || numbers.length % 5 !== 0)
            return 'no barrier set';
        if (numbers.length / 5 > MOST_BARRIERS_PER_MONITOR * this._toldMonitors.length)
            return 'too many barriers';
        const lines = [];
        for (let i = 0; i < numbers.length; i += 5) {
            const [x1, y1, x2, y2, directions] = numbers.slice(i, i + 5);
            const alongAxis = (x1 === x2) !== (y1 === y2);
            if (!alongAxis || directions < 0 || directions > 15)
                return 'a barrier Mutter cannot make';
            const line = {
                x1: Math.min(x1, x2), y1: Math.min(y1, y2),
                x2: Math.max(x1, x2), y2: Math.max(y1, y2), directions,
            };
            if (!liesOnBorder(line, this._toldMonitors))
                return `a barrier off the monitors' borders (${x1} ${y1} ${x2} ${y2})`;
            lines.push(line);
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
            return this._isDecision(words) ? null : 'no decision';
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

    _isDecision(words) {
        return (words[0] === 'stay' && words.length === 1) ||
            (words[0] === 'wait' && words.length === 2 && INTEGER.test(words[1])) ||
            (words[0] === 'move' && words.length === 3 && parseIntegers(words.slice(1)) !== null);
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
        const from = monitors.find(m => contains(m, px, py));
        this._liftBarriersOnPath(px, py, x, y);
        this._warpWay = [Math.sign(x - px), Math.sign(y - py)];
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
        const properties = {backend, ...line};
        if (GObject.Object.find_property.call(Meta.Barrier, 'flags'))
            properties.flags = Meta.BarrierFlags.NONE;
        const barrier = new Meta.Barrier(properties);
        const hitId = barrier.connect('hit', (b, event) => this._onHit(b, event));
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
        const panelBarrier = this._main.layoutManager._rightPanelBarrier ?? null;
        if (panelBarrier === this._panelBarrier)
            return;
        this._unwatchPanelBarrier();
        if (!panelBarrier)
            return;
        this._panelBarrier = panelBarrier;
        this._panelHitId = panelBarrier.connect('hit', (b, event) => {
            if (this._barrierLines?.some(line => stopsPush(line, event)))
                this._onHit(null, event);
        });
    }

    _unwatchPanelBarrier() {
        if (this._panelBarrier)
            this._panelBarrier.disconnect(this._panelHitId);
        this._panelBarrier = null;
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
    // no to this very push. The event gives the point on the barrier's
    // line, a pixel beyond the monitor on a right or bottom side, so the
    // pointer's place comes from the shell, after Mutter held it on the
    // monitor. A push while the child is busy (a request outstanding, a
    // check or a lag's wait due, a warp in flight) is held, the newest
    // only, and judged once that ends if the pointer still stands there.
    _onHit(barrier, event) {
        if (!this._proc)
            return;
        const [x, y] = global.get_pointer();
        const way = [Math.sign(event.dx), Math.sign(event.dy)];
        // Our own warp meeting a barrier of the shell's on its way is no push.
        if (this._warpId && way[0] === this._warpWay[0] && way[1] === this._warpWay[1])
            return;
        const push = [x, y, ...way];
        const key = push.join(' ');
        if (key === this._mutedPush)
            return;
        this._heldPush = {key, push, pushed: barrier ? [barrier, event] : null};
        this._sendNext();
    }

    // The held push, asked of the child if the pointer still stands where
    // it was pushed; a push from where the pointer has left is stale.
    _judgeHeldPush() {
        const {key, push, pushed} = this._heldPush;
        this._heldPush = null;
        const [x, y] = global.get_pointer();
        if (x !== push[0] || y !== push[1] || key === this._mutedPush) {
            this._sendNext();
            return;
        }
        this._pushKey = key;
        this._pushed = pushed;
        this._askedAt = [x, y];
        this._send('hit', ['hit', ...push]);
    }

    // Muted until the pointer leaves: the child said no to this push, and the
    // same push again would get the same no, so it is not asked again until
    // the pointer leaves the barrier (its 'left' signal unmutes it).
    _muteUntilPointerLeaves() {
        this._mutedPush = this._pushKey;
    }

    // Barrier ends are inclusive, so a barrier also covers the first line of
    // the corner's neighbour pixel; a push there that the child leaves alone
    // goes on as if the barrier were not there.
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
