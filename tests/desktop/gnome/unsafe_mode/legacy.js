// Test desktops only: org.gnome.Shell.Eval answers in unsafe mode, which
// the tests need to read and warp the pointer. GNOME 42-44 flavour.
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() { global.context.unsafe_mode = false; },
    };
}
