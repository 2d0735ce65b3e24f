#include "app/x11/standard_streams.h"

#include <fcntl.h>

namespace corvale::x11app {

void KeepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    // A closed one is the lowest free descriptor, so open fills exactly it.
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_RDWR);
  }
}

}  // namespace corvale::x11app
