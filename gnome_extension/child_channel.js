// The extension's channel to its child (corvale-gnome): it starts the
// child with private pipes, greets it (the protocol versions must be
// equal), writes one request at a time and reads its one-line answer, ends
// a child that breaks the protocol or hangs, and starts it again later,
// backing off. What the answers mean is its owner's (corvale.js).
//
// Only Gio and GLib: no library of the shell's.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';

import {MAX_LINE_BYTES, childProtocol} from './child_protocol.js';
import {childStateFileName} from './extension_facts.js';
import {STATE_NOT_RUNNING, STATE_RUNNING, STATE_STARTING} from './state_words.js';

// The child must answer each request within this time.
const ANSWER_TIMEOUT_MS = 1000;
// Restart delays after the child ended: 1, 2, 4 ... 60 s, back to 1 s once
// a child has run this long.
const FIRST_RESTART_S = 1;
const LAST_RESTART_S = 60;
const RAN_WELL_S = 60;

// Where the extension says whether its child runs, or why not, for the
// preferences and corvale --show (other processes of this user's session):
// one line in the user's runtime folder, in a file named after the shell's
// pid, so each shell has its own and none is mistaken for another's.
export function childStatePath(shellPid) {
    return GLib.build_filenamev([GLib.get_user_runtime_dir(), childStateFileName(shellPid)]);
}

// The words the child reads, from the settings: the same words the other
// builds take on their command line. No `lag 0`: the child reads a lag
// without a usable number as the default lag.
export function childWords(settings) {
    const words = [];
    if (settings.get_boolean('corners'))
        words.push('corners');
    if (settings.get_boolean('nearest'))
        words.push('nearest');
    if (settings.get_boolean('scale'))
        words.push('scale');
    const lag = settings.get_int('lag');
    if (lag > 0)
        words.push('lag', String(lag));
    words.push('poll', String(Math.max(1, settings.get_int('poll'))));
    return words;
}

// The state line is written off the shell's thread, one write at a time
// for the whole shell (an extension disabled and enabled again has two
// channels), the newest text last; each write replaces the file whole, so
// a reader never sees half a line. stateWriting: a write is under way;
// stateNext: the text to write once it ends (undefined: none waits; null:
// remove the file).
let stateWriting = false;
let stateNext;

function writeChildState(text) {
    stateNext = text;
    if (!stateWriting)
        writeNextChildState();
}

function writeNextChildState() {
    const text = stateNext;
    stateNext = undefined;
    stateWriting = text !== undefined;
    if (!stateWriting)
        return;
    const file = Gio.File.new_for_path(childStatePath(new Gio.Credentials().get_unix_pid()));
    // Only the state shown elsewhere is lost when a write fails; the work
    // goes on.
    const then = finish => (f, result) => {
        try {
            finish(f, result);
        } catch (e) {
        }
        writeNextChildState();
    };
    if (text === null) {
        file.delete_async(GLib.PRIORITY_DEFAULT, null, then((f, r) => f.delete_finish(r)));
    } else {
        file.replace_contents_bytes_async(new GLib.Bytes(new TextEncoder().encode(`${text}\n`)), null, false,
            Gio.FileCreateFlags.NONE, null, then((f, r) => f.replace_contents_finish(r)));
    }
}

// Whether the child's version mismatch was named in this shell already:
// the journal hears of it once, however often the extension is enabled.
let upgradeNamed = false;

export class ChildChannel {
    // childPath: the absolute path of corvale-gnome; protocol: the version
    // of the requests this code speaks; wordsNow(): the child's words from
    // the settings of the moment. owner: what the answers mean to the
    // extension, called as
    //   owner.childStarted()        a new child runs, not greeted yet
    //   owner.childStopped()        the child ended or was ended
    //   owner.sendNext()            the next request, if any (sendHello first)
    //   owner.onAnswer(kind, words) what was wrong with the answer, or null
    constructor({childPath, protocol, wordsNow, owner}) {
        this._childPath = childPath;
        this._protocol = protocol;
        this._wordsNow = wordsNow;
        this._owner = owner;
        this._awaitingLogin = false;
        this._proc = null;
        this._stdin = null;
        this._stdout = null;
        this._cancellable = null;
        this._startedAt = 0;
        this._restartDelay = FIRST_RESTART_S;
        this._restartId = 0;
        this._answerTimeoutId = 0;
        this._sendAfterRead = false;
        // What the child has sent of a line not yet ended, whether it
        // answered hello, and what it was asked (null: nothing).
        this._buffer = new Uint8Array(0);
        this._decoder = new TextDecoder('utf-8', {fatal: true});
        this._greeted = false;
        this._asked = null;
        // A write to the pipe under way, and the line that waits for it.
        this._writing = false;
        this._lineWaiting = null;
    }

    // Whether a child runs and has answered hello.
    get running() {
        return this._proc !== null;
    }

    get greeted() {
        return this._greeted;
    }

    // What the tests read of the channel's state.
    debugState() {
        return {running: this.running, greeted: this._greeted, asked: this._asked};
    }

    // Whether a request may be written now: a child runs, nothing is asked,
    // and nothing it wrote unasked waits in the pipe. Such bytes would be
    // read as the answer to the next request, so that request waits for
    // the read that finds them, which ends the child.
    canSend() {
        if (!this._proc || this._asked)
            return false;
        if (typeof this._stdout.is_readable === 'function' && this._stdout.is_readable()) {
            this._sendAfterRead = true;
            return false;
        }
        return true;
    }

    // Ends the child and forgets any restart: the extension is off.
    close() {
        this.stop();
        if (this._restartId) {
            GLib.source_remove(this._restartId);
            this._restartId = 0;
        }
        this.tellChildState(null);
    }

    // What the preferences and corvale --show say of the child: TEXT, or
    // nothing (the file removed) once the extension is off.
    tellChildState(text) {
        writeChildState(text);
    }

    start() {
        this._restartId = 0;
        this._cancellable = new Gio.Cancellable();
        this._buffer = new Uint8Array(0);
        this._asked = null;
        this._greeted = false;
        this._sendAfterRead = false;
        this._writing = false;
        this._lineWaiting = null;
        this._decoder = new TextDecoder('utf-8', {fatal: true});
        this._owner.childStarted();
        try {
            this._proc = Gio.Subprocess.new([this._childPath, ...this._wordsNow()],
                Gio.SubprocessFlags.STDIN_PIPE | Gio.SubprocessFlags.STDOUT_PIPE);
        } catch (e) {
            this._proc = null;
            this._scheduleRestart(`could not start ${this._childPath}: ${e.message}`);
            return;
        }
        this.tellChildState(`${STATE_STARTING}pid ${this._proc.get_identifier()} has not answered hello yet`);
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
    stop() {
        this._cancellable?.cancel();
        this._cancellable = null;
        if (this._answerTimeoutId) {
            GLib.source_remove(this._answerTimeoutId);
            this._answerTimeoutId = 0;
        }
        this._owner.childStopped();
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
        this.stop();
        this._scheduleRestart(`the child ${status}`);
    }

    // The child broke the protocol or hung: it is ended and started again later.
    fault(why) {
        this.stop();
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
        this.tellChildState(`${STATE_NOT_RUNNING}${why}; starting it again at ${at}`);
        this._restartId = GLib.timeout_add_seconds(GLib.PRIORITY_DEFAULT, delay, () => {
            this.start();
            return GLib.SOURCE_REMOVE;
        });
    }

    // After an upgrade in the running session the shell keeps this code but
    // starts the child now installed, which may speak another version. It
    // is said once; no child is started again until the extension is next
    // enabled (the next login, at the latest, loads the new code).
    _awaitLogin(theirs) {
        this.stop();
        this._awaitingLogin = true;
        this.tellChildState(`${STATE_NOT_RUNNING}the child speaks protocol ${theirs}, this extension ` +
            `${this._protocol}: log out and in to finish the upgrade`);
        if (upgradeNamed)
            return;
        upgradeNamed = true;
        console.warn(`corvale: the child speaks protocol ${theirs}, this extension ${this._protocol}: ` +
            'log out and in to finish the upgrade');
    }

    // A settings change: the child starts again at once with the new words.
    restartNow() {
        if (this._awaitingLogin)
            return;
        this.stop();
        if (this._restartId)
            GLib.source_remove(this._restartId);
        this._restartDelay = FIRST_RESTART_S;
        this.start();
    }

    // Requests: one at a time, each answered by one line.

    // The write waits in the shell's main loop until the pipe has room, so
    // a child that stops reading cannot stall the compositor: the answer's
    // time limit ends that child instead.
    send(kind, words) {
        this._asked = kind;
        this._write(new GLib.Bytes(new TextEncoder().encode(`${words.join(' ')}\n`)));
        // The shell's main loop can be held up past the time (its own
        // start, a loaded machine) with the answer already in the pipe: the
        // fault waits for an idle moment, after the reads the loop has due.
        this._answerTimeoutId = GLib.timeout_add(GLib.PRIORITY_DEFAULT, ANSWER_TIMEOUT_MS, () => {
            this._answerTimeoutId = GLib.idle_add(GLib.PRIORITY_DEFAULT_IDLE, () => {
                this._answerTimeoutId = 0;
                this.fault(kind === 'hello' ? 'the child did not answer hello' : 'the child did not answer');
                return GLib.SOURCE_REMOVE;
            });
            return GLib.SOURCE_REMOVE;
        });
    }

    // One write at a time on the pipe: the answer to a request can arrive
    // before its write has reported back, and the next request then waits
    // for that report. One request is outstanding at a time, so the pipe
    // holds no other; a line the pipe took only in part is a fault.
    _write(line) {
        if (this._writing) {
            this._lineWaiting = line;
            return;
        }
        this._writing = true;
        const cancellable = this._cancellable;
        this._stdin.write_bytes_async(line, GLib.PRIORITY_DEFAULT, cancellable, (stream, result) => {
            if (cancellable.is_cancelled())
                return;
            this._writing = false;
            let written;
            try {
                written = stream.write_bytes_finish(result);
            } catch (e) {
                this.fault(`could not write to the child: ${e.message}`);
                return;
            }
            if (written !== line.get_size()) {
                this.fault('could not write a whole request to the child');
                return;
            }
            const waiting = this._lineWaiting;
            this._lineWaiting = null;
            if (waiting)
                this._write(waiting);
        });
    }

    // The first request to every child: the versions are compared before
    // anything else is asked.
    sendHello() {
        this.send('hello', ['hello', this._protocol]);
    }

    _sendNext() {
        this._owner.sendNext();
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
                        this.fault(`could not read from the child: ${e.message}`);
                    return;
                }
                // End of file: the child is ending; wait_async reports it.
                if (bytes.get_size() === 0)
                    return;
                this._onBytes(bytes.toArray());
                if (cancellable.is_cancelled())
                    return;
                this._readMore();
                // A request held back while these bytes waited unread.
                if (this._sendAfterRead) {
                    this._sendAfterRead = false;
                    this._sendNext();
                }
            });
    }

    _onBytes(data) {
        const joined = new Uint8Array(this._buffer.length + data.length);
        joined.set(this._buffer);
        joined.set(data, this._buffer.length);
        let start = 0;
        for (let end = joined.indexOf(10); end >= 0; end = joined.indexOf(10, start)) {
            if (end - start > MAX_LINE_BYTES) {
                this.fault('the child sent a line too long');
                return;
            }
            let line;
            try {
                line = this._decoder.decode(joined.subarray(start, end));
            } catch (e) {
                this.fault('the child sent bytes that are no text');
                return;
            }
            start = end + 1;
            // The answer is the last the child writes until it is asked
            // again: anything after it came unasked, even once the next
            // request has gone out.
            if (this._asked && start < joined.length) {
                this.fault('the child said something nobody asked for');
                return;
            }
            this._onLine(line);
            // The line may have ended this child.
            if (!this._proc)
                return;
        }
        this._buffer = joined.slice(start);
        if (this._buffer.length > MAX_LINE_BYTES)
            this.fault('the child sent a line too long');
    }

    _onLine(line) {
        const kind = this._asked;
        if (!kind) {
            this.fault('the child said something nobody asked for');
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
        const garbage = this._owner.onAnswer(kind, words);
        if (garbage) {
            this.fault(`the child answered ${kind === 'monitors' ? 'the layout' : 'a push'} with garbage: ${garbage}`);
            return;
        }
        this._sendNext();
    }

    _onHello(words) {
        const theirs = childProtocol(words);
        if (theirs === undefined) {
            this.fault('the child answered hello with garbage');
            return;
        }
        if (theirs !== this._protocol) {
            this._awaitLogin(theirs);
            return;
        }
        this._greeted = true;
        this.tellChildState(`${STATE_RUNNING}pid ${this._proc.get_identifier()}`);
        this._sendNext();
    }
}
