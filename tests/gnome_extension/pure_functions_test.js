// The extension's pure functions, run in a plain gjs without a shell:
// every module imported here imports no library of GNOME Shell's.
//
//   gjs -m pure_functions_test.js EXTENSION_DIR SESSION_CASES
// EXTENSION_DIR: the extension as the build stages it, its generated
// modules included; SESSION_CASES: tests/support/session_cases.txt, the
// cases corvale's own tests judge too.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [dir, casesPath] = ARGV;
const load = name => import(`file://${dir}/${name}`);
const protocol = await load('child_protocol.js');
const {heldPixel, liesOnBorder, liesOnPath, stopsPush} = await load('barrier_lines.js');
const {childStatePath, childWords} = await load('child_channel.js');
const {barrierKind, drawingWords, readBarriers} = await load('layout_corners.js');
const {CHILD_NAME, monitorLetter} = await load('extension_facts.js');
const {findChild} = await load('session_files.js');
const {STATE_NOT_RUNNING, STATE_STARTING, describeState, isWaylandSession} = await load('state_words.js');
const {extensionStateWords} = await load('extension_states.js');

let failures = 0;
function check(what, got, want) {
    const [g, w] = [JSON.stringify(got), JSON.stringify(want)];
    if (g === w)
        return;
    failures++;
    print(`FAIL ${what}: got ${g}, want ${w}`);
}
const words = line => line.split(' ');

// The diagonal layout (tests/support/layouts.txt): A below, B above A's
// right part, C to B's right, touching A only at A's top-right pixel.
const diagonal = [
    {x: 0, y: 1024, width: 1920, height: 1080},
    {x: 640, y: 0, width: 1280, height: 1024},
    {x: 1920, y: 124, width: 1600, height: 900},
];
const line = (x1, y1, x2, y2, directions = 0) => ({x1, y1, x2, y2, directions});

// Mutter's and the child's direction bits: the protocol states them.
const {PASS_POSITIVE_X: PX, PASS_POSITIVE_Y: PY, PASS_NEGATIVE_X: NX, PASS_NEGATIVE_Y: NY} = protocol;

// The protocol module is for reading the child: the child this build made
// (metadata.json names it) answers hello with the version metadata.json
// holds, and its barrier set for the diagonal layout reads whole within
// the module's limits, each barrier holding exactly one of its directions.
{
    const decode = bytes => new TextDecoder().decode(bytes);
    const metadata = JSON.parse(decode(GLib.file_get_contents(`${dir}/metadata.json`)[1]));
    const child = Gio.Subprocess.new([metadata['corvale-child'], 'poll', '100'],
        Gio.SubprocessFlags.STDIN_PIPE | Gio.SubprocessFlags.STDOUT_PIPE);
    const layout = diagonal.map(m => `${m.x} ${m.y} ${m.width} ${m.height}`).join(' ');
    const [, out] = child.communicate_utf8(`hello ${metadata['corvale-protocol']}\nmonitors ${layout}\n`, null);
    const [hello, barriers] = out.split('\n');
    check('the child speaks the protocol of the metadata', protocol.childProtocol(words(hello)),
        metadata['corvale-protocol']);
    check('its answer fits a line', barriers.length + 1 <= protocol.MAX_LINE_BYTES, true);
    const set = protocol.readBarrierSet(words(barriers), protocol.mostBarriers(diagonal.length));
    check('its barriers read', set.lines?.length, 4);
    for (const l of set.lines ?? []) {
        check(`barrier ${JSON.stringify(l)} holds one direction`,
            [PX, PY, NX, NY].includes(protocol.PASS_ALL & ~l.directions), true);
    }
}

// With the word nearest, the same child answers layout 1's A and B with
// the stretches it carries as well, within the limits, as the drawing
// reads them.
{
    const decode = bytes => new TextDecoder().decode(bytes);
    const metadata = JSON.parse(decode(GLib.file_get_contents(`${dir}/metadata.json`)[1]));
    const child = Gio.Subprocess.new([metadata['corvale-child'], 'nearest', 'poll', '100'],
        Gio.SubprocessFlags.STDIN_PIPE | Gio.SubprocessFlags.STDOUT_PIPE);
    const [, out] = child.communicate_utf8('monitors 0 0 1920 1080 1920 200 1280 1024\n', null);
    const barriers = out.split('\n')[0];
    check('nearest: its barriers read', protocol.readBarrierSet(words(barriers), protocol.mostBarriers(2)).lines?.length, 6);
    check('nearest: the drawing reads its stretches', drawingWords([], readBarriers(barriers)).split('. ')[2],
        '2 stretches carried to the nearest pixel: from 1920,0 to 1920,200 pushed right; ' +
        'from 1920,1080 to 1920,1224 pushed left');
}

// With the word scale, a 4K monitor beside a 1080p one is answered with
// both sides of the seam along their whole length, which the drawing
// tells apart from the stretches of `nearest`, within the limits.
{
    const decode = bytes => new TextDecoder().decode(bytes);
    const metadata = JSON.parse(decode(GLib.file_get_contents(`${dir}/metadata.json`)[1]));
    const child = Gio.Subprocess.new([metadata['corvale-child'], 'scale', 'nearest', 'poll', '100'],
        Gio.SubprocessFlags.STDIN_PIPE | Gio.SubprocessFlags.STDOUT_PIPE);
    const [, out] = child.communicate_utf8('monitors 0 0 3840 2160 3840 0 1920 1080\n', null);
    const barriers = out.split('\n')[0];
    check('scale: its barriers read', protocol.readBarrierSet(words(barriers), protocol.mostBarriers(2)).lines?.length, 6);
    const uhd = [{x: 0, y: 0, width: 3840, height: 2160}, {x: 3840, y: 0, width: 1920, height: 1080}];
    check('scale: the drawing reads its seam sides', drawingWords(uhd, readBarriers(barriers)).split('. ').slice(2),
        ['0 stretches carried to the nearest pixel: none',
            '2 sides mapped in proportion across their seam: from 3840,0 to 3840,2160 pushed right; ' +
            'from 3840,0 to 3840,1080 pushed left.']);
}

check('limits', [protocol.MOST_MONITORS, protocol.MOST_CORNER_BARRIERS_PER_MONITOR], [16, 8]);

// mostBarriers: eight corner sides a monitor, and with `nearest` up to one
// stretch a side for each monitor told; the child sees no more than its
// most monitors.
// and with `scale` up to one line a side for each monitor.
for (const [n, want] of [[0, 0], [1, 16], [2, 40], [16, 1216], [40, 1216]])
    check(`mostBarriers ${n}`, protocol.mostBarriers(n), want);

// childProtocol: the version in a hello answer; 0 for a child before
// versions; undefined for anything else.
for (const [answer, want] of [
    ['hello 1', 1],
    ['hello 12', 12],
    ['stay', 0],
    ['hello', undefined],
    ['hello x', undefined],
    ['hello 1 2', undefined],
    ['hello 1234567890', undefined],
    ['barriers', undefined],
    ['', undefined],
])
    check(`childProtocol "${answer}"`, protocol.childProtocol(words(answer)), want);

// layoutRequest: a layout of 300 monitors in a row is told by the first
// ones the child plans for, so the request stays one the child serves.
{
    const row = Array.from({length: 300}, (_, k) => ({x: 1920 * k, y: 0, width: 1920, height: 1080, index: k}));
    const {told, words: request} = protocol.layoutRequest(row);
    check('layoutRequest of 300: monitors told', told.length, protocol.MOST_MONITORS);
    check('layoutRequest of 300: the first ones', told[told.length - 1], {x: 1920 * 15, y: 0, width: 1920, height: 1080});
    check('layoutRequest of 300: words', [request[0], request.length], ['monitors', 1 + 4 * protocol.MOST_MONITORS]);
    check('layoutRequest of 3', protocol.layoutRequest(diagonal).words.join(' '),
        'monitors 0 1024 1920 1080 640 0 1280 1024 1920 124 1600 900');
}

// readBarrierSet: the one parser of a layout's answer.
for (const [answer, most, want] of [
    ['barriers', 8, {lines: []}],
    ['barriers 1920 1023 1920 1024 14', 8, {lines: [line(1920, 1023, 1920, 1024, 14)]}],
    ['barriers 1920 1024 1920 1023 14', 8, {lines: [line(1920, 1023, 1920, 1024, 14)]}],
    ['barriers 1 2 3 4', 8, {garbage: 'no barrier set'}],
    ['barriers 1 2 1 4 x', 8, {garbage: 'no barrier set'}],
    ['stay', 8, {garbage: 'no barrier set'}],
    ['barriers 1 2 1 4 14 1 2 1 4 14', 1, {garbage: 'too many barriers'}],
    ['barriers 1 2 3 4 14', 8, {garbage: 'a barrier Mutter cannot make'}],
    ['barriers 1 2 1 2 14', 8, {garbage: 'a barrier Mutter cannot make'}],
    ['barriers 1 2 1 4 16', 8, {garbage: 'a barrier Mutter cannot make'}],
    ['barriers 1 2 1 4 -1', 8, {garbage: 'a barrier Mutter cannot make'}],
])
    check(`readBarrierSet "${answer}" (at most ${most})`, protocol.readBarrierSet(words(answer), most), want);

// isDecision: stay, wait MS, move X Y, and nothing else.
for (const [answer, want] of [
    ['stay', true], ['wait 100', true], ['move 1920 1023', true], ['move -5 7', true],
    ['stay 1', false], ['wait', false], ['wait x', false], ['move 1 2 3', false], ['move 1 y', false],
    ['hello 1', false], ['', false],
])
    check(`isDecision "${answer}"`, protocol.isDecision(words(answer)), want);

// liesOnBorder: on a side of some monitor, within Mutter's coordinates.
for (const [l, want, what] of [
    [line(1920, 1023, 1920, 1024), true, "A's right side at its top pixel"],
    [line(1919, 1024, 1920, 1024), true, "A's top side at its right pixel"],
    [line(640, 1023, 640, 1024), true, "B's left side at its bottom pixel"],
    [line(1927, 1031, 1927, 1032), false, 'inside A, on no side'],
    [line(1920, 2000, 1920, 2200), false, "past the end of A's right side"],
    [line(3520, 124, 3520, 1024), true, "C's whole right side"],
    [line(0, 1024, 0, 40000), false, 'beyond 32767'],
])
    check(`liesOnBorder: ${what}`, liesOnBorder(l, diagonal), want);

// stopsPush: the event's point on the line, pushed the way it blocks.
const rightSide = line(1920, 1023, 1920, 1024, PY | NX | NY);
const topSide = line(1919, 1024, 1920, 1024, PX | PY | NX);
for (const [l, event, want, what] of [
    [rightSide, {x: 1920, y: 1024, dx: 3, dy: 0}, true, 'pushed right through a right side'],
    [rightSide, {x: 1920, y: 1024, dx: -3, dy: 0}, false, 'pushed left: it lets that through'],
    [rightSide, {x: 1920, y: 1025, dx: 3, dy: 0}, false, 'past its end'],
    [rightSide, {x: 1921, y: 1024, dx: 3, dy: 0}, false, 'off its line'],
    [rightSide, {x: 1920, y: 1024, dx: 0, dy: 3}, false, 'along it'],
    [topSide, {x: 1919, y: 1024, dx: 0, dy: -2}, true, 'pushed up through a top side'],
    [topSide, {x: 1919, y: 1024, dx: 0, dy: 2}, false, 'pushed down: it lets that through'],
])
    check(`stopsPush: ${what}`, stopsPush(l, event), want);

// liesOnPath: a warp from a pixel to a point meets a line that blocks its way.
for (const [l, from, to, want, what] of [
    [rightSide, [1919, 1024], [1920, 1023], true, 'the warp out of A across its right side'],
    [rightSide, [1919, 1024], [1000, 1500], false, 'a warp away, inside A'],
    [topSide, [1919, 1024], [1920, 1023], true, 'the top side the warp up out of A meets'],
    [line(1919, 1024, 1920, 1024, PX | NX | NY), [1919, 1024], [1920, 1023], false, 'a top side that lets up through'],
    [topSide, [1919, 1030], [1919, 1100], false, 'a warp down, away from it'],
])
    check(`liesOnPath: ${what}`, liesOnPath(l, ...from, ...to), want);

// heldPixel: a pointer held by a line, read rounded onto it, stands on the
// pixel short of it for a push right or down; otherwise where it is read.
{
    const seam = line(3840, 0, 3840, 2160, PY | NX | NY);
    const bottom = line(0, 1080, 1920, 1080, PX | NX | NY);
    for (const [l, at, way, want, what] of [
        [seam, [3840, 100], [1, 0], [3839, 100], 'read on a line held pushed right'],
        [seam, [3839, 100], [1, 0], [3839, 100], 'read short of it'],
        [seam, [3840, 100], [-1, 0], [3840, 100], 'pushed left, which it lets through'],
        [bottom, [500, 1080], [0, 1], [500, 1079], 'read on a line held pushed down'],
        [bottom, [500, 1080], [1, 0], [500, 1080], 'pushed along it'],
    ])
        check(`heldPixel: ${what}`, heldPixel(l, ...at, ...way), want);
}

// readBarriers: the preferences' corners, each with the push it holds.
for (const [answer, want] of [
    ['barriers 1920 1023 1920 1024 14 640 1023 640 1024 11', [
        {x: 1920, y: 1023, length: 1, dx: 1, dy: 0}, {x: 640, y: 1023, length: 1, dx: -1, dy: 0},
    ]],
    ['barriers 1919 1024 1920 1024 13 1919 1024 1920 1024 7', [
        {x: 1919, y: 1024, length: 1, dx: 0, dy: 1}, {x: 1919, y: 1024, length: 1, dx: 0, dy: -1},
    ]],
    // Stretches `nearest` carries: A's right rows 0 to 199 of layout 1's A
    // and B, and B's bottom columns 1920 to 2000.
    ['barriers 1920 0 1920 200 14 1920 1224 2001 1224 13', [
        {x: 1920, y: 0, length: 200, dx: 1, dy: 0}, {x: 1920, y: 1224, length: 81, dx: 0, dy: 1},
    ]],
    ['barriers\n', []],
    ['barriers 1920 1023 1920 1024 12', null],
    ['barriers 1920 1023 1920 1024 15', null],
    ['hello 1', null],
])
    check(`readBarriers "${answer.trim()}"`, readBarriers(answer), want);

// drawingWords: what the drawing shows, corner sides and stretches apart.
const offset = [{x: 0, y: 0, width: 1920, height: 1080}, {x: 1920, y: 200, width: 1280, height: 1024}];
check('drawingWords: corners and stretches', drawingWords(offset, readBarriers(
    'barriers 1919 0 1920 0 7 1920 0 1920 200 14 1920 1080 1920 1224 11')),
'2 monitors: A 1920×1080 at 0,0; B 1280×1024 at 1920,200. 1 live corner sides: at 1919,0 pushed up. ' +
    '2 stretches carried to the nearest pixel: from 1920,0 to 1920,200 pushed right; ' +
    'from 1920,1080 to 1920,1224 pushed left. 0 sides mapped in proportion across their seam: none.');
check('drawingWords: nothing carried', drawingWords(offset, []),
    '2 monitors: A 1920×1080 at 0,0; B 1280×1024 at 1920,200. 0 live corner sides: none. ' +
    '0 stretches carried to the nearest pixel: none. 0 sides mapped in proportion across their seam: none.');

// barrierKind: a line along a whole side, pushed out through it, is a
// side `scale` maps; a shorter one a stretch; one pixel a corner side. A
// whole side's length at another monitor's border, or pushed back in, is
// a stretch.
for (const [c, want, what] of [
    [{x: 1920, y: 0, length: 1080, dx: 1, dy: 0}, 'seam', "A's right side pushed right"],
    [{x: 1920, y: 200, length: 1024, dx: -1, dy: 0}, 'seam', "B's left side pushed left"],
    [{x: 1920, y: 1224, length: 1280, dx: 0, dy: 1}, 'seam', "B's bottom pushed down"],
    [{x: 1920, y: 0, length: 1080, dx: -1, dy: 0}, 'stretch', "A's right side's length, pushed left"],
    [{x: 1920, y: 0, length: 200, dx: 1, dy: 0}, 'stretch', "A's right rows 0 to 199"],
    [{x: 1920, y: 200, length: 1, dx: 0, dy: -1}, 'corner', "B's top-left pushed up"],
])
    check(`barrierKind: ${what}`, barrierKind(c, offset), want);

// childWords: the settings as the child's words.
const settings = (corners, lag, poll, nearest = false, scale = false) => ({
    get_boolean: key => ({corners, nearest, scale})[key],
    get_int: key => ({lag, poll})[key],
});
for (const [s, want] of [
    [settings(false, 0, 100), ['poll', '100']],
    [settings(true, 0, 100), ['corners', 'poll', '100']],
    [settings(false, 250, 50), ['lag', '250', 'poll', '50']],
    [settings(true, -1, 0), ['corners', 'poll', '1']],
    [settings(false, 0, 100, true), ['nearest', 'poll', '100']],
    [settings(true, 500, 100, true), ['corners', 'nearest', 'lag', '500', 'poll', '100']],
    [settings(false, 0, 100, false, true), ['scale', 'poll', '100']],
    [settings(false, 0, 100, true, true), ['nearest', 'scale', 'poll', '100']],
])
    check(`childWords ${JSON.stringify(s.get_int('lag'))} ${s.get_int('poll')}`, childWords(s), want);

// monitorLetter: as corvale --show names monitors.
for (const [i, want] of [[0, 'A'], [25, 'Z'], [26, 'a'], [51, 'z'], [52, '?']])
    check(`monitorLetter ${i}`, monitorLetter(i), want);

// describeState: the preferences' state line.
const found = facts => describeState({wayland: true, shell: 100, child: 0, said: '', ...facts});
for (const [facts, want] of [
    [{wayland: false}, 'Not a Wayland session: here the program corvale does the work, not this extension.'],
    [{shell: 0}, 'Corvale does not run: GNOME Shell does not answer.'],
    [{child: 4242}, 'Corvale runs: its helper corvale-gnome has pid 4242.'],
    [{extension: null}, 'Corvale does not run: GNOME Shell does not answer.'],
    [{extension: {state: 1}, said: 'not running: the child exited with 1; starting it again at 10:00:01'},
        'Corvale does not run right now: the child exited with 1; starting it again at 10:00:01.'],
    [{extension: {state: 1}, said: 'starting: pid 7 has not answered hello yet'},
        'Corvale is starting: its helper pid 7 has not answered hello yet.'],
    [{extension: {state: 1}}, 'Corvale does not run right now: the shell starts its helper again within a ' +
        'minute (journalctl --user -b | grep corvale says why it stopped).'],
    [{extension: {state: 2}}, 'Corvale does not run: the extension is switched off.'],
    [{extension: {state: 3, error: 'SyntaxError'}}, 'Corvale does not run: the extension failed to load: SyntaxError'],
    [{extension: {state: 4}}, 'Corvale does not run: the extension is not made for this GNOME Shell version.'],
    [{extension: {state: 6}}, 'Corvale does not run: the extension is installed, not switched on.'],
    [{extension: {state: 7}}, 'Corvale does not run: the extension is being switched off.'],
    [{extension: {state: 8}}, 'Corvale does not run: the extension is being switched on.'],
    [{extension: {state: 99}}, 'Corvale does not run: the extension is in an unknown state.'],
    [{extension: {state: 0}},
        'Corvale does not run: GNOME Shell does not have the extension (not installed for it).'],
])
    check(`describeState ${JSON.stringify(facts)}`, found(facts), want);
check('extensionStateWords 5', extensionStateWords(5), 'in an unknown state');

// The cases corvale's tests judge too (tests/support/session_cases.txt).
const sessionCases = kind => new TextDecoder().decode(GLib.file_get_contents(casesPath)[1])
    .split('\n').map(line => line.trim().split(/ +/)).filter(row => row[0] === kind).map(row => row.slice(1));
const envValue = word => {
    if (word === '-')
        return null;
    return word === '""' ? '' : word;
};
check('wayland cases read', sessionCases('wayland').length > 0, true);
for (const [display, type, want] of sessionCases('wayland')) {
    check(`isWaylandSession ${display} ${type}`, isWaylandSession(envValue(display), envValue(type)),
        want === 'yes');
}

// findChild finds the child among this process's own children by name, as
// corvale --show does: started from copies of sleep named as each case says.
const own = new Gio.Credentials().get_unix_pid();
const folder = GLib.dir_make_tmp('corvale-children-XXXXXX');
check('findChild with no children', await findChild(own, null), 0);
check('child cases read', sessionCases('child').length > 0, true);
for (const [word, want] of sessionCases('child')) {
    const name = word.replace(/^CHILD/, CHILD_NAME);
    const path = GLib.build_filenamev([folder, name]);
    Gio.File.new_for_path('/bin/sleep').copy(Gio.File.new_for_path(path), Gio.FileCopyFlags.OVERWRITE, null, null);
    const proc = Gio.Subprocess.new([path, '60'], Gio.SubprocessFlags.NONE);
    const pid = Number(proc.get_identifier());
    // The child bears its program's name once it has started it.
    const comm = () => new TextDecoder().decode(GLib.file_get_contents(`/proc/${pid}/comm`)[1]).trim();
    for (let i = 0; i < 200 && comm() !== name.slice(0, 15); i++)
        GLib.usleep(10000);
    check(`findChild ${name}`, await findChild(own, null), want === 'yes' ? pid : 0);
    proc.force_exit();
    proc.wait(null);
    GLib.unlink(path);
}
GLib.rmdir(folder);

// The state file is where corvale --show looks: in the runtime folder,
// named after the shell's pid; and the state line reads back the words
// the extension writes.
check('childStatePath', childStatePath(4242),
    GLib.build_filenamev([GLib.get_user_runtime_dir(), `${CHILD_NAME}-4242.state`]));
check('state words read back',
    [describeState({wayland: true, shell: 1, child: 0, said: `${STATE_NOT_RUNNING}why`, extension: {state: 1}}),
        describeState({wayland: true, shell: 1, child: 0, said: `${STATE_STARTING}pid 7`, extension: {state: 1}})],
    ['Corvale does not run right now: why.', 'Corvale is starting: its helper pid 7.']);

if (failures) {
    print(`${failures} failed`);
    System.exit(1);
}
print('all passed');
