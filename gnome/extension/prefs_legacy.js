// The preferences GNOME Shell 43 and 44 load (as prefs.js): a script, which
// loads the shared page, an ES module, with import().
const ExtensionUtils = imports.misc.extensionUtils;

function init() {
}

function fillPreferencesWindow(window) {
    const here = ExtensionUtils.getCurrentExtension().dir;
    import(here.get_child('preferences.js').get_uri())
        .then(({fillWindow}) => fillWindow(window, ExtensionUtils.getSettings()))
        .catch(e => logError(e, 'corvale'));
}
