// Prints what the accessibility tree shows of the windows of one
// application: one line per object with a name, as "ROLE: NAME". The
// preferences' drawing and state line are read this way, as a screen
// reader reads them.
//
//   gjs read_window.js APP_NAME_PART
import Atspi from 'gi://Atspi';

const [want] = ARGV;
Atspi.init();
const desktop = Atspi.get_desktop(0);

function walk(node, depth) {
    if (!node || depth > 40)
        return;
    const name = node.get_name();
    if (name)
        print(`${node.get_role_name()}: ${name.replace(/\n/g, ' ')}`);
    for (let i = 0; i < node.get_child_count(); i++)
        walk(node.get_child_at_index(i), depth + 1);
}

for (let i = 0; i < desktop.get_child_count(); i++) {
    const app = desktop.get_child_at_index(i);
    if (app?.get_name()?.includes(want))
        walk(app, 0);
}
