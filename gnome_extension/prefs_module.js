// The preferences GNOME Shell 45 and later load (as prefs.js).
import Adw from 'gi://Adw';
import {ExtensionPreferences} from 'resource:///org/gnome/Shell/Extensions/js/extensions/prefs.js';

import {fillPage} from './preferences.js';

export default class CorvalePreferences extends ExtensionPreferences {
    fillPreferencesWindow(window) {
        const page = new Adw.PreferencesPage();
        window.add(page);
        fillPage(page, this.getSettings(), {
            childPath: this.metadata['corvale-child'],
            protocol: this.metadata['corvale-protocol'],
            uuid: this.uuid,
        });
    }
}
