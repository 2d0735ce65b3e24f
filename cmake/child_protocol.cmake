# The facts of the line protocol between the GNOME Shell extension and its
# child that both sides must hold alike, written here once. The child's
# header is generated from them (app/gnome_child/child_protocol.h.in), the
# extension's metadata.json carries the version, and the extension's module
# child_protocol.js (gnome_extension/child_protocol.js.in) the rest.
# Included at the top, so every folder sees them.

# Built into both; an extension that meets a child of another version asks
# the user to log in again instead of talking past it.
set(CORVALE_GNOME_PROTOCOL 2 CACHE STRING "Protocol version of the GNOME extension and its child")

# The longest line the child answers, its '\n' included: room for every
# barrier of the most monitors it takes.
set(CORVALE_CHILD_LONGEST_LINE 16384)

# The most monitors the child plans for: the extension tells it no more
# than these, the first ones of a larger layout (told_desktop.h's
# kMostMonitors, which the child's build checks).
set(CORVALE_CHILD_MOST_MONITORS 16)

# The most barriers the child answers for one monitor: the barrier
# planner's most per monitor (core/corner_barriers.h), which the child's
# build checks.
set(CORVALE_CHILD_MOST_BARRIERS_PER_MONITOR 8)

# The direction bits of a barrier in the child's answers, the ways it lets
# a push through: Mutter's Meta.BarrierDirection, and the child's kPass*
# (core/corner_barriers.h), which its build checks against these.
set(CORVALE_PASS_POSITIVE_X 1)
set(CORVALE_PASS_POSITIVE_Y 2)
set(CORVALE_PASS_NEGATIVE_X 4)
set(CORVALE_PASS_NEGATIVE_Y 8)
