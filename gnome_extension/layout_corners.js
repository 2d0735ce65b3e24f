// What the preferences' drawing shows, from the child's answers: pure, no
// GNOME library imported, so the table test runs it in a plain gjs.
import {
    PASS_ALL, PASS_NEGATIVE_X, PASS_NEGATIVE_Y, PASS_POSITIVE_X, PASS_POSITIVE_Y,
    readBarrierSet,
} from './child_protocol.js';
import {monitorLetter} from './extension_facts.js';

// Each direction bit, and the push (dx, dy) a barrier holds when that bit
// is the one it leaves out.
const PUSHES = [
    [PASS_POSITIVE_X, 1, 0], [PASS_POSITIVE_Y, 0, 1], [PASS_NEGATIVE_X, -1, 0], [PASS_NEGATIVE_Y, 0, -1],
];

// Reads the child's answer to a layout: "barriers X1 Y1 X2 Y2 DIRS ...".
// Each barrier becomes the start of its line (a point on the border of
// its corner pixel or stretch), its length in pixels (1 for a corner
// pixel's side, more for a stretch `nearest` carries or a side `scale`
// maps) and the push it holds (dx, dy); null for anything else.
export function readBarriers(line) {
    const set = readBarrierSet(line.trim().split(' '));
    if (set.garbage)
        return null;
    const corners = [];
    for (const {x1, y1, x2, y2, directions} of set.lines) {
        const held = PUSHES.find(([bit]) => (PASS_ALL & ~directions) === bit);
        if (!held)
            return null;
        corners.push({x: x1, y: y1, length: x2 - x1 + y2 - y1, dx: held[1], dy: held[2]});
    }
    return corners;
}

const WAYS = {'1,0': 'right', '0,1': 'down', '-1,0': 'left', '0,-1': 'up'};

// Whether a barrier runs along the whole of a monitor's side, pushed out
// through it: the child puts one there only for `scale`, on a side of a
// seam's run whose two sides span different stretches. A stretch `nearest`
// carries is never a whole side, as some of that side faces a monitor.
export function isWholeSide(c, monitors) {
    if (c.length <= 1)
        return false;
    return monitors.some(m => {
        if (c.dx !== 0) {
            const x = c.dx > 0 ? m.x + m.width : m.x;
            return c.x === x && c.y === m.y && c.length === m.height;
        }
        const y = c.dy > 0 ? m.y + m.height : m.y;
        return c.y === y && c.x === m.x && c.length === m.width;
    });
}

// What kind of line a barrier is in the drawing: 'corner', 'stretch'
// (`nearest`) or 'seam' (`scale`).
export function barrierKind(c, monitors) {
    if (c.length <= 1)
        return 'corner';
    return isWholeSide(c, monitors) ? 'seam' : 'stretch';
}

// What the drawing shows, in words: the monitors, the live corner sides,
// the stretches `nearest` carries and the sides `scale` maps across their
// seam, each with the way it is pushed. corners as readBarriers gives them.
export function drawingWords(monitors, corners) {
    const names = monitors.map((m, i) => `${monitorLetter(i)} ${m.width}×${m.height} at ${m.x},${m.y}`);
    const way = c => WAYS[`${c.dx},${c.dy}`];
    const pushes = corners.filter(c => c.length <= 1).map(c => `at ${c.x},${c.y} pushed ${way(c)}`);
    const along = c => {
        const [ex, ey] = c.dx !== 0 ? [c.x, c.y + c.length] : [c.x + c.length, c.y];
        return `from ${c.x},${c.y} to ${ex},${ey} pushed ${way(c)}`;
    };
    const stretches = corners.filter(c => barrierKind(c, monitors) === 'stretch').map(along);
    const seams = corners.filter(c => barrierKind(c, monitors) === 'seam').map(along);
    return `${monitors.length} monitors: ${names.join('; ')}. ` +
        `${pushes.length} live corner sides: ${pushes.join('; ') || 'none'}. ` +
        `${stretches.length} stretches carried to the nearest pixel: ${stretches.join('; ') || 'none'}. ` +
        `${seams.length} sides mapped in proportion across their seam: ${seams.join('; ') || 'none'}.`;
}
