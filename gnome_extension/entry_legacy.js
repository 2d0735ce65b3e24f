// The entry GNOME Shell 43 and 44 load (as extension.js): a script, which
// loads the shared logic, an ES module, with import() once the shell has
// started.
const {GLib} = imports.gi;
const ExtensionUtils = imports.misc.extensionUtils;
const Main = imports.ui.main;

class CorvaleExtension {
    constructor(meta) {
        this._meta = meta;
        this._corvale = null;
        // Counts enable() and disable() calls, so a load that finishes after
        // the extension was disabled again starts nothing.
        this._turn = 0;
        this._startupId = 0;
    }

    enable() {
        const turn = ++this._turn;
        // An import() made while the shell is still starting gets the main
        // loop run early: the shell's own "ready" call then comes before
        // Mutter counts itself started, and Mutter logs a critical
        // (meta_context_notify_ready). So the module is loaded once the main
        // loop runs, after that call (an idle of the shell's own, at a
        // higher priority). Not at 'startup-complete': GNOME 43 never
        // emits it when the monitors change while it loads its start-up
        // backgrounds, and Corvale would then never start. In a shell that
        // has started, the idle comes at once; waiting for it always needs
        // no private word of the shell's on whether it is starting.
        this._startupId = GLib.idle_add(GLib.PRIORITY_LOW, () => {
            this._startupId = 0;
            this._load(turn);
            return GLib.SOURCE_REMOVE;
        });
    }

    // What the tests read of the extension's state; null before it loaded.
    debugState() {
        return this._corvale?.debugState() ?? null;
    }

    _load(turn) {
        import(this._meta.dir.get_child('corvale.js').get_uri()).then(({Corvale}) => {
            if (turn !== this._turn)
                return;
            this._corvale = new Corvale({
                main: Main,
                settings: ExtensionUtils.getSettings(),
                childPath: this._meta.metadata['corvale-child'],
                protocol: this._meta.metadata['corvale-protocol'],
            });
            this._corvale.enable();
        }).catch(e => logError(e, 'corvale'));
    }

    _forgetStartup() {
        if (this._startupId)
            GLib.source_remove(this._startupId);
        this._startupId = 0;
    }

    disable() {
        this._turn++;
        this._forgetStartup();
        this._corvale?.disable();
        this._corvale = null;
    }
}

function init(meta) {
    return new CorvaleExtension(meta);
}
