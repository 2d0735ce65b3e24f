// A stand-in for GNOME Shell on a private session bus, for the autostart
// test of shells the extension does not serve: it owns org.gnome.Shell
// with the ShellVersion it is given, and org.gnome.Shell.Extensions,
// whose EnableExtension answers true and writes the UUID it was asked for
// to the file given. Prints "ready" once both names are owned.
//
//   gjs stand_in_shell.js VERSION ENABLE_LOG
const {Gio, GLib} = imports.gi;

const [version, enableLog] = ARGV;

const shellXml = `<node><interface name="org.gnome.Shell">
  <property name="ShellVersion" type="s" access="read"/>
</interface></node>`;
const extensionsXml = `<node><interface name="org.gnome.Shell.Extensions">
  <property name="ShellVersion" type="s" access="read"/>
  <method name="EnableExtension">
    <arg type="s" direction="in" name="uuid"/>
    <arg type="b" direction="out" name="success"/>
  </method>
</interface></node>`;

const shell = Gio.DBusExportedObject.wrapJSObject(shellXml, {ShellVersion: version});
const extensions = Gio.DBusExportedObject.wrapJSObject(extensionsXml, {
    ShellVersion: version,
    EnableExtension(uuid) {
        GLib.file_set_contents(enableLog, `${uuid}\n`);
        return true;
    },
});

const loop = new GLib.MainLoop(null, false);
let owned = 0;
function own(name, object, path) {
    Gio.bus_own_name(Gio.BusType.SESSION, name, Gio.BusNameOwnerFlags.NONE,
        connection => object.export(connection, path),
        () => {
            if (++owned === 2)
                print('ready');
        },
        () => loop.quit());
}
own('org.gnome.Shell', shell, '/org/gnome/Shell');
own('org.gnome.Shell.Extensions', extensions, '/org/gnome/Shell/Extensions');
loop.run();
