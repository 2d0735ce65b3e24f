// The preferences' state line in words, from what was found: pure, no
// GNOME library imported, so the table test runs it in a plain gjs.
import {ENABLED, ERROR, extensionStateWords} from './extension_states.js';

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
        return `Corvale runs: its helper corvale-gnome has pid ${child}.`;
    if (!extension)
        return 'Corvale does not run: GNOME Shell does not answer.';
    switch (extension.state) {
    case ENABLED:
        if (said.startsWith('not running: '))
            return `Corvale does not run right now: ${said.slice('not running: '.length)}.`;
        if (said.startsWith('starting: '))
            return `Corvale is starting: its helper ${said.slice('starting: '.length)}.`;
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
