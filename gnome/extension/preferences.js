// The preferences page, shared by both prefs entries: an ES module.
import Adw from 'gi://Adw?version=1';
import Gio from 'gi://Gio';
import Gtk from 'gi://Gtk?version=4.0';

function spinRow(settings, key, title, subtitle, lower) {
    const row = new Adw.ActionRow({title, subtitle});
    const spin = Gtk.SpinButton.new_with_range(lower, 10000, 10);
    spin.valign = Gtk.Align.CENTER;
    settings.bind(key, spin, 'value', Gio.SettingsBindFlags.DEFAULT);
    row.add_suffix(spin);
    row.activatable_widget = spin;
    return row;
}

// Fills the page, already in the preferences window, with the rows.
export function fillPage(page, settings) {
    const group = new Adw.PreferencesGroup({
        description: 'Changes apply at once.',
    });

    const corners = new Adw.ActionRow({
        title: 'Corners',
        subtitle: 'Carry the pointer across only from the few pixels at each corner of a monitor',
    });
    const toggle = new Gtk.Switch({valign: Gtk.Align.CENTER});
    settings.bind('corners', toggle, 'active', Gio.SettingsBindFlags.DEFAULT);
    corners.add_suffix(toggle);
    corners.activatable_widget = toggle;
    group.add(corners);

    group.add(spinRow(settings, 'lag', 'Lag (ms)',
        'At least this long between two moves; 0: no lag', 0));
    group.add(spinRow(settings, 'poll', 'Poll (ms)',
        'How often a held-back move is checked again', 1));

    page.add(group);
    // Holds the settings as long as the page lives.
    page._corvaleSettings = settings;
}
