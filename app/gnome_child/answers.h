// The child's answers, one line for each request:
//
//   hello VERSION                          its own protocol version, whatever
//                                          the extension's (kProtocol)
//   barriers [X1 Y1 X2 Y2 DIRECTIONS]...   for a layout: every barrier it needs,
//                                          as Meta.Barrier takes them: at the
//                                          live corners, and with `nearest`
//                                          along the stretches of edges it carries
//   move X Y                               put the pointer there
//   wait MS                                a move waits for the lag: check again then
//   stay                                   nothing to do (also for an unreadable line)
#pragma once

#include <cstddef>
#include <string_view>

#include "app/gnome_child/child_protocol.h"

namespace corvale::gnome {

// Acts on one request line (without its '\n') and writes the answer, with
// its '\n', into out, which holds kLongestAnswer characters: room for
// the most barriers (kMostBarriers), so no answer is ever cut short.
std::string_view AnswerRequest(std::string_view line, char* out);

}  // namespace corvale::gnome
