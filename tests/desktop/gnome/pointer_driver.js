// The test's hands on one headless GNOME Shell: moves the pointer as a
// device does (a RemoteDesktop session, which lives as long as this
// process's bus connection, hence one long-lived process per shell),
// reads and warps it through the shell's Eval (unsafe mode, turned on by
// the test-only extension), and lays out the monitors.
//
// Reads one command a line on stdin, answers exactly one line each:
//   rel DX DY                  relative motion, as a mouse          -> ok
//   warp X Y                   warp (no device event) and wait until
//                              the pointer stands there             -> ok | fail X,Y
//   read                       where the pointer is                 -> X,Y
//   push DX DY X Y MS          relative motion, then wait up to MS
//                              for the pointer to stand on X,Y      -> ms T | timeout X,Y
//   landing DX DY X Y MS       as push, but says when the motion was
//                              sent and when the pointer was seen
//                              on X,Y (ms, monotonic clock)         -> at SENT SEEN | timeout X,Y
//   layout L,T,R,B ...         monitors at these stage rectangles
//                              (first = primary), matched to the
//                              virtual monitors by size; unlisted
//                              ones are switched off                -> ok | fail WHY
//   monitors                   the logical monitors now             -> L,T,R,B ...
//   eval JS                    the shell's answer                   -> text
// Run by gjs with the shell's session bus in DBUS_SESSION_BUS_ADDRESS.

const {Gio, GLib} = imports.gi;

const bus = Gio.DBus.session;

// A shell on a loaded machine can take seconds to answer a call (laying
// out the monitors the longest): the deadline is generous, and the shell
// script waits up to 30 s for each answer line.
const CALL_TIMEOUT_MS = 25000;

function call(dest, path, iface, method, args, replyType) {
    return bus.call_sync(dest, path, iface, method, args,
        replyType ? new GLib.VariantType(replyType) : null,
        Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, null);
}

function shellEval(code) {
    const [ok, out] = call('org.gnome.Shell', '/org/gnome/Shell', 'org.gnome.Shell',
        'Eval', new GLib.Variant('(s)', [code]), '(bs)').deepUnpack();
    if (!ok)
        throw new Error(`Eval failed: ${out}`);
    return out;
}

const rdPath = call('org.gnome.Mutter.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop',
    'org.gnome.Mutter.RemoteDesktop', 'CreateSession', null, '(o)').deepUnpack()[0];
const rdIface = 'org.gnome.Mutter.RemoteDesktop.Session';
call('org.gnome.Mutter.RemoteDesktop', rdPath, rdIface, 'Start', null, null);

function rel(dx, dy) {
    call('org.gnome.Mutter.RemoteDesktop', rdPath, rdIface, 'NotifyPointerMotionRelative',
        new GLib.Variant('(dd)', [dx, dy]), null);
}

function read() {
    const [x, y] = JSON.parse(shellEval('global.get_pointer()'));
    return `${x},${y}`;
}

// 43 has no stage context; 48 has no Clutter.get_default_backend.
const seatCode = `(global.stage.context ? global.stage.context.get_backend()
                   : imports.gi.Clutter.get_default_backend()).get_default_seat()`;

function msNow() { return GLib.get_monotonic_time() / 1000; }

// Waits up to ms for the pointer to stand on want ("X,Y"); returns the
// milliseconds it took, or -1.
function reaches(want, ms) {
    const start = msNow();
    for (;;) {
        if (read() === want)
            return msNow() - start;
        if (msNow() - start > ms)
            return -1;
        GLib.usleep(1000);
    }
}

// A warp travels like a motion and stops at pointer barriers (the shell's
// hot corners among them), sliding along them: from where it stopped the
// next try takes another path.
function warp(x, y) {
    for (let i = 0; i < 3; i++) {
        shellEval(`${seatCode}.warp_pointer(${x}, ${y})`);
        if (reaches(`${x},${y}`, 2000) >= 0)
            return 'ok';
    }
    return `fail ${read()}`;
}

function push(dx, dy, want, ms) {
    const start = msNow();
    rel(dx, dy);
    for (;;) {
        const at = read();
        if (at === want)
            return `ms ${(msNow() - start).toFixed(1)}`;
        if (msNow() - start > ms)
            return `timeout ${at}`;
        GLib.usleep(500);
    }
}

// The motion cannot be answered before it was sent, so SENT bounds from
// below when the extension heard of it, however late SEEN comes on a
// loaded machine.
function landing(dx, dy, want, ms) {
    const sent = msNow();
    const answer = push(dx, dy, want, ms);
    return answer.startsWith('ms ') ? `at ${sent.toFixed(1)} ${msNow().toFixed(1)}` : answer;
}

function currentState() {
    return call('org.gnome.Mutter.DisplayConfig', '/org/gnome/Mutter/DisplayConfig',
        'org.gnome.Mutter.DisplayConfig', 'GetCurrentState', null,
        '(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})').deepUnpack();
}

function monitors() {
    const [, mons, logical] = currentState();
    const size = {};
    for (const [[connector], modes] of mons) {
        for (const [, w, h, , , , props] of modes) {
            if (props['is-current'] && props['is-current'].deepUnpack())
                size[connector] = [w, h];
        }
    }
    return logical.map(([x, y, scale, , , [[connector]]]) => {
        const [w, h] = size[connector];
        return `${x},${y},${x + Math.round(w / scale)},${y + Math.round(h / scale)}`;
    }).join(' ');
}

function layout(rects) {
    const [serial, mons] = currentState();
    const free = mons.map(([[connector], modes]) => ({connector, modes}));
    const logical = [];
    for (const [i, rect] of rects.entries()) {
        const [l, t, r, b] = rect.split(',').map(Number);
        const fit = free.findIndex(m => m.modes.some(([, w, h]) => w === r - l && h === b - t));
        if (fit < 0)
            return `fail no free virtual monitor of ${r - l}x${b - t}`;
        const {connector, modes} = free.splice(fit, 1)[0];
        const mode = modes.find(([, w, h]) => w === r - l && h === b - t)[0];
        logical.push([l, t, 1.0, 0, i === 0, [[connector, mode, {}]]]);
    }
    // Method 1: temporary, nothing is written to the private HOME's
    // monitors.xml, and no confirmation dialog waits.
    call('org.gnome.Mutter.DisplayConfig', '/org/gnome/Mutter/DisplayConfig',
        'org.gnome.Mutter.DisplayConfig', 'ApplyMonitorsConfig',
        new GLib.Variant('(uua(iiduba(ssa{sv}))a{sv})', [serial, 1, logical, {}]), null);
    const want = rects.join(' ');
    const start = msNow();
    while (msNow() - start < 20000) {
        if (monitors() === want)
            return 'ok';
        GLib.usleep(10000);
    }
    return `fail the shell shows ${monitors()}`;
}

function run(line) {
    const [cmd, ...args] = line.trim().split(/\s+/);
    const n = args.map(Number);
    switch (cmd) {
    case 'rel': rel(n[0], n[1]); return 'ok';
    case 'warp': return warp(n[0], n[1]);
    case 'read': return read();
    case 'push': return push(n[0], n[1], `${n[2]},${n[3]}`, n[4]);
    case 'landing': return landing(n[0], n[1], `${n[2]},${n[3]}`, n[4]);
    case 'layout': return layout(args);
    case 'monitors': return monitors();
    case 'eval': return shellEval(line.trim().slice(5)).replace(/\n/g, ' ');
    default: return `fail unknown command ${cmd}`;
    }
}

// GLib 2.80 moved the Unix streams to GioUnix (gjs 1.90 warns at the old
// name); older ones have them only in Gio.
function unixInputStream(fd) {
    let GioUnix = null;
    try {
        GioUnix = imports.gi.GioUnix;
    } catch (e) {
        // no GioUnix typelib: an older GLib
    }
    const Stream = GioUnix?.InputStream ?? Gio.UnixInputStream;
    return new Stream({fd, close_fd: false});
}

const input = new Gio.DataInputStream({base_stream: unixInputStream(0)});
print('ready');
for (;;) {
    const [line] = input.read_line_utf8(null);
    if (line === null)
        break;
    let answer;
    try {
        answer = run(line);
    } catch (e) {
        answer = `fail ${String(e.message).replace(/\n/g, ' ')}`;
    }
    print(answer);
}
