// The preferences' state line in words, from what was found: pure, no
// GNOME library imported, so the table test runs it in a plain gjs.
import {CHILD_NAME} from './extension_facts.js';
import {ENABLED, ERROR, extensionStateWords} from './extension_states.js';

// The first words of the line the extension writes of its child
// (child_channel.js), which the state line reads back.
export const STATE_RUNNING = 'running: ';
export const STATE_STARTING = 'starting: ';
export const STATE_NOT_RUNNING = 'not running: ';

// Whether these are the environment of a Wayland session: WAYLAND_DISPLAY
// set, or XDG_SESSION_TYPE wayland in any case, as corvale judges it.
export function isWaylandSession(waylandDisplay, sessionType) {
    return Boolean(waylandDisplay) || (sessionType ?? '').toLowerCase() === 'wayland';
}

// What the state line says, from what was found: whether this is a
// Wayland session, the shell's pid (0: no answer), the child's pid (0:
// none runs), what the extension last said of its child ('' for nothing)
// and the extension's state (null: no answer; state 0: the shell does not
// have the extension).
export function describeState({wayland, shell, child, said = '', extension}) {
    if (!wayland)
        return 'Not a Wayland session: here the program corvale does the work, not this extension.';
    if (!shell)
        return 'Corvale does not run: GNOME Shell does not answer.';
    if (child)
        return `Corvale runs: its helper ${CHILD_NAME} has pid ${child}.`;
    if (!extension)
        return 'Corvale does not run: GNOME Shell does not answer.';
    switch (extension.state) {
    case ENABLED:
        if (said.startsWith(STATE_NOT_RUNNING))
            return `Corvale does not run right now: ${said.slice(STATE_NOT_RUNNING.length)}.`;
        if (said.startsWith(STATE_STARTING))
            return `Corvale is starting: its helper ${said.slice(STATE_STARTING.length)}.`;
        return 'Corvale does not run right now: the shell starts its helper again within a minute ' +
            '(journalctl --user -b | grep corvale says why it stopped).';
    case ERROR:
        return `Corvale does not run: the extension ${extensionStateWords(ERROR)}: ${extension.error}`;
    case 0:
        return 'Corvale does not run: GNOME Shell does not have the extension (not installed for it).';
    default:
        return `Corvale does not run: the extension is ${extensionStateWords(extension.state)}.`;
    }
}
