// Descriptors 0, 1 and 2 stay standard input, output and error.
#pragma once

namespace corvale::x11app {

// Opens /dev/null on any of descriptors 0 to 2 that the parent left closed,
// so that nothing opened later (the X socket, the timer) takes their place
// and receives what the program prints. Call it before opening anything.
void KeepStandardStreamsOpen();

}  // namespace corvale::x11app
