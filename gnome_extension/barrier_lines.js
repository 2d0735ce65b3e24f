// The extension's judgement of barrier lines, apart from the shell: pure,
// no GNOME library imported, so the table test runs it in a plain gjs. A
// line is {x1, y1, x2, y2, directions}, its ends in order, its directions
// the protocol's bits (child_protocol.js).
import {
    PASS_NEGATIVE_X, PASS_NEGATIVE_Y, PASS_POSITIVE_X, PASS_POSITIVE_Y,
} from './child_protocol.js';

// Mutter takes barrier coordinates in 0..32767 and puts its default in
// place of any other, which can turn one bad line into a barrier across
// the whole desktop.
const LARGEST_BARRIER_COORDINATE = 32767;

// Whether a barrier line lies on the border of one of the monitors, inside
// the coordinates Mutter takes. The child only ever puts barriers on the
// sides of corner pixels and along stretches of a monitor's sides.
export function liesOnBorder(line, monitors) {
    const inRange = v => v >= 0 && v <= LARGEST_BARRIER_COORDINATE;
    if (![line.x1, line.y1, line.x2, line.y2].every(inRange))
        return false;
    return monitors.some(m => {
        const right = m.x + m.width, bottom = m.y + m.height;
        if (line.x1 === line.x2)
            return (line.x1 === m.x || line.x1 === right) && line.y1 >= m.y && line.y2 <= bottom;
        return (line.y1 === m.y || line.y1 === bottom) && line.x1 >= m.x && line.x2 <= right;
    });
}

// Whether a barrier line of ours would have stopped the push of this
// barrier event: the event's point lies on the line and the push goes the
// way the line blocks.
export function stopsPush(line, event) {
    const blocks = bit => (line.directions & bit) === 0;
    if (line.x1 === line.x2) {
        return event.x === line.x1 && event.y >= line.y1 && event.y <= line.y2 &&
            ((event.dx > 0 && blocks(PASS_POSITIVE_X)) || (event.dx < 0 && blocks(PASS_NEGATIVE_X)));
    }
    return event.y === line.y1 && event.x >= line.x1 && event.x <= line.x2 &&
        ((event.dy > 0 && blocks(PASS_POSITIVE_Y)) || (event.dy < 0 && blocks(PASS_NEGATIVE_Y)));
}

// The pixel the pointer stands on when this line holds a push (dx, dy):
// held a hair short of the line, the shell may report it rounded onto the
// line, which for a push right or down is the first pixel beyond it,
// another monitor's where one lies there. A push left or up is held on
// the line's own pixel already.
export function heldPixel(line, x, y, dx, dy) {
    const blocks = bit => (line.directions & bit) === 0;
    if (line.x1 === line.x2 && x === line.x1 && dx > 0 && blocks(PASS_POSITIVE_X))
        return [x - 1, y];
    if (line.y1 === line.y2 && y === line.y1 && dy > 0 && blocks(PASS_POSITIVE_Y))
        return [x, y - 1];
    return [x, y];
}

export function lineKey(line) {
    return `${line.x1} ${line.y1} ${line.x2} ${line.y2} ${line.directions}`;
}

// Whether a barrier line could stop a warp from the pixel at px,py to the
// point x,y: the line touches the box the warp sweeps (the pointer stands
// anywhere inside its pixel) and blocks a way the warp goes.
export function liesOnPath(line, px, py, x, y) {
    const blocks = bit => (line.directions & bit) === 0;
    const left = Math.min(px, x), right = Math.max(px + 1, x);
    const top = Math.min(py, y), bottom = Math.max(py + 1, y);
    if (line.x2 < left || line.x1 > right || line.y2 < top || line.y1 > bottom)
        return false;
    // From inside the pixel to its own left or top border is still a
    // motion that way.
    if (line.x1 === line.x2)
        return (x > px && blocks(PASS_POSITIVE_X)) || (x <= px && blocks(PASS_NEGATIVE_X));
    return (y > py && blocks(PASS_POSITIVE_Y)) || (y <= py && blocks(PASS_NEGATIVE_Y));
}
