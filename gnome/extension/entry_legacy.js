// The entry GNOME Shell 43 and 44 load (as extension.js): a script, which
// loads the shared logic, an ES module, with import().
const ExtensionUtils = imports.misc.extensionUtils;
const Main = imports.ui.main;

class CorvaleExtension {
    constructor(meta) {
        this._meta = meta;
        this._corvale = null;
        // Counts enable() and disable() calls, so a load that finishes after
        // the extension was disabled again starts nothing.
        this._turn = 0;
    }

    enable() {
        const turn = ++this._turn;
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

    disable() {
        this._turn++;
        this._corvale?.disable();
        this._corvale = null;
    }
}

function init(meta) {
    return new CorvaleExtension(meta);
}
