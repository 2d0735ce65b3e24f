// The preferences GNOME Shell 43 and 44 load (as prefs.js): a script, which
// loads the shared rows, an ES module, with import(). The shell wants a page
// in the window when fillPreferencesWindow returns, so the page comes first
// and its rows once the module is loaded.
const {Adw} = imports.gi;
const ExtensionUtils = imports.misc.extensionUtils;

function init() {
}

function fillPreferencesWindow(window) {
    const page = new Adw.PreferencesPage();
    window.add(page);
    const extension = ExtensionUtils.getCurrentExtension();
    const meta = {
        childPath: extension.metadata['corvale-child'],
        protocol: extension.metadata['corvale-protocol'],
        uuid: extension.uuid,
    };
    import(extension.dir.get_child('preferences.js').get_uri())
        .then(({fillPage}) => fillPage(page, ExtensionUtils.getSettings(), meta))
        .catch(e => logError(e, 'corvale'));
}
