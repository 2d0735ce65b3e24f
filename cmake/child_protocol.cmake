# The facts of the line protocol between the GNOME Shell extension and its
# child that both sides must hold alike, written here once. The child's
# header is generated from them (app/gnome_child/child_protocol.h.in), the
# extension's metadata.json carries the version, and the extension's module
# child_protocol.js (gnome_extension/child_protocol.js.in) the rest.
# Included at the top, so every folder sees them.

# Built into both; an extension that meets a child of another version asks
# the user to log in again instead of talking past it. Version 2: hit and
# check tell whether the shell shows the cursor. Version 3: a layout's
# barriers also run along the stretches of edges `nearest` carries, so an
# answer holds more than 8 barriers per monitor, which an extension of an
# earlier version refuses.
#
# A plain variable, so that a build folder configured before a change of
# version takes the new one; CORVALE_GNOME_PROTOCOL_INSTEAD builds another
# (tests/e2e/gnome/upgrade.sh builds the next one to meet this one).
set(CORVALE_GNOME_PROTOCOL 3)
set(CORVALE_GNOME_PROTOCOL_INSTEAD "" CACHE STRING
    "Build a GNOME extension and child that speak this protocol version instead (for upgrade tests)")
if(NOT CORVALE_GNOME_PROTOCOL_INSTEAD STREQUAL "")
  set(CORVALE_GNOME_PROTOCOL ${CORVALE_GNOME_PROTOCOL_INSTEAD})
endif()

# The most monitors the child plans for: the extension tells it no more
# than these, the first ones of a larger layout (told_desktop.h's
# kMostMonitors, which the child's build checks).
set(CORVALE_CHILD_MOST_MONITORS 16)

# The most corner barriers the child answers for one monitor: the barrier
# planner's most per monitor (core/corner_barriers.h), which the child's
# build checks.
set(CORVALE_CHILD_MOST_CORNER_BARRIERS_PER_MONITOR 8)

# With `nearest`, barriers also run along the stretches of a side that the
# word carries. Of a layout of n monitors, a side holds at most n of them:
# what splits a side into stretches is the span of another monitor across
# it, at most n - 1 spans, so at most n stretches (core FindFacingRuns;
# the child's table tests hold it to that on crowded layouts).
set(CORVALE_CHILD_MOST_RUNS_PER_SIDE_PER_MONITOR 1)

# With `scale`, a barrier runs along each side of a monitor that lies on a
# run of a seam whose two sides span different stretches of the line: a
# side lies on one line, so on at most one run, four a monitor. An
# extension that does not know the word never sends it, so its answers
# keep within the bound it knows.
set(CORVALE_CHILD_MOST_SEAM_SIDES_PER_MONITOR 4)

# The most barriers in one answer, for the most monitors.
math(EXPR CORVALE_CHILD_MOST_BARRIERS
     "${CORVALE_CHILD_MOST_MONITORS} * (${CORVALE_CHILD_MOST_CORNER_BARRIERS_PER_MONITOR}
      + 4 * ${CORVALE_CHILD_MOST_RUNS_PER_SIDE_PER_MONITOR} * ${CORVALE_CHILD_MOST_MONITORS}
      + ${CORVALE_CHILD_MOST_SEAM_SIDES_PER_MONITOR})")

# The longest line the child answers, its '\n' included: "barriers", then
# for each barrier four coordinates of at most 10 characters ("-268435456":
# the child takes no place farther out, and no width larger, so no edge
# lies beyond 536870912) and a direction of at most 2, each after a space.
math(EXPR CORVALE_CHILD_LONGEST_LINE "8 + ${CORVALE_CHILD_MOST_BARRIERS} * (4 * 11 + 3) + 1")

# The direction bits of a barrier in the child's answers, the ways it lets
# a push through: Mutter's Meta.BarrierDirection, and the child's kPass*
# (core/corner_barriers.h), which its build checks against these.
set(CORVALE_PASS_POSITIVE_X 1)
set(CORVALE_PASS_POSITIVE_Y 2)
set(CORVALE_PASS_NEGATIVE_X 4)
set(CORVALE_PASS_NEGATIVE_Y 8)
