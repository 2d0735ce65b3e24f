// The private part of GNOME Shell the extension uses, in one place,
// checked before use: a shell that renamed or dropped it gets the safe
// answer instead of an error.
//
// Pure of imports: the caller hands in the shell's Main module.

// The shell's own barrier at the right end of the top bar
// (Main.layoutManager._rightPanelBarrier, a Meta.Barrier in GNOME 43 to
// 51), or null when it has none.
export function rightPanelBarrier(main) {
    const barrier = main.layoutManager._rightPanelBarrier;
    return barrier && typeof barrier.connect === 'function' ? barrier : null;
}
