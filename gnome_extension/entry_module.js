// The entry GNOME Shell 45 and later load (as extension.js): an ES module.
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';

import {Corvale} from './corvale.js';

export default class CorvaleExtension extends Extension {
    constructor(metadata) {
        super(metadata);
        this._corvale = null;
    }

    enable() {
        this._corvale = new Corvale({
            main: Main,
            settings: this.getSettings(),
            childPath: this.metadata['corvale-child'],
            protocol: this.metadata['corvale-protocol'],
        });
        this._corvale.enable();
    }

    disable() {
        this._corvale.disable();
        this._corvale = null;
    }

    // What the tests read of the extension's state.
    debugState() {
        return this._corvale?.debugState() ?? null;
    }
}
