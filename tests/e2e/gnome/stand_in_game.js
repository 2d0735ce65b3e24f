// A stand-in for a game, for tests only (never installed): a GTK 4
// Wayland window full screen on the monitor at X,Y that sets no cursor
// image over itself, as a game that reads the mouse itself does. Prints
// "ready" once it is full screen; runs until killed.
//
//   gjs -m stand_in_game.js X Y
import Gdk from 'gi://Gdk?version=4.0';
import GLib from 'gi://GLib';
import Gtk from 'gi://Gtk?version=4.0';
import System from 'system';

const [x, y] = ARGV.map(word => Number.parseInt(word, 10));
Gtk.init();
const monitors = Gdk.Display.get_default().get_monitors();
let monitor = null;
for (let i = 0; i < monitors.get_n_items(); i++) {
    const geometry = monitors.get_item(i).get_geometry();
    if (geometry.x === x && geometry.y === y)
        monitor = monitors.get_item(i);
}
if (!monitor) {
    printerr(`stand_in_game: no monitor at ${x},${y}`);
    System.exit(1);
}

const window = new Gtk.Window({title: 'stand-in game', decorated: false});
// GTK's cursor "none" has no image: on Wayland it sets no cursor surface.
window.set_cursor_from_name('none');
window.connect('notify::fullscreened', () => {
    if (window.fullscreened)
        print('ready');
});
window.fullscreen_on_monitor(monitor);
window.present();
new GLib.MainLoop(null, false).run();
