// Test desktops only: org.gnome.Shell.Eval answers in unsafe mode, which
// the tests need to read and warp the pointer. GNOME 45+ flavour.
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

export default class UnsafeMode extends Extension {
    enable() { global.context.unsafe_mode = true; }
    disable() { global.context.unsafe_mode = false; }
}
