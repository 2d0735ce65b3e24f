/* Stands in for a corvale.exe that does not answer the close request: a
   console program with no window, which only force ends. */
#include <windows.h>

int main(void) {
  Sleep(120000);
  return 0;
}
