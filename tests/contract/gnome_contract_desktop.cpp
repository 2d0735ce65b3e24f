// The GNOME child's desktop is what the shell tells it: here the test
// tells it the layout, as the extension does once it started the child
// with its settings as argument words.
#include "platform/gnome_child/argument_words.h"
#include "platform/gnome_child/told_desktop.h"
#include "tests/contract/contract_desktop.h"

namespace corvale::contract {

std::u16string PrepareDesktop(const std::vector<TMonitorRect>& monitors, int argc, char** argv) {
  gnome::SetMonitors(monitors);
  gnome::TakeArgumentWords(argc, argv);
  return JoinedWords(argc, argv, 1);
}

const char* NotMeaningfulHere(TContractCase which) {
  if (which == TContractCase::CursorGoesWhereItIsPut) {
    return "the child's cursor is where it was last told or put; the shell makes the moves";
  }
  return nullptr;
}

}  // namespace corvale::contract
