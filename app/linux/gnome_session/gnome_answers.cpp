#include "app/linux/gnome_session/gnome_answers.h"

namespace corvale::app::gnome_answers {
namespace {

// The decimal number at the start of text, stopping before it could pass
// limit; 0 when text starts with no digit.
long LeadingNumber(std::string_view text, long limit) {
  long number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9' || number > (limit - (digit - '0')) / 10) break;
    number = number * 10 + (digit - '0');
  }
  return number;
}

// What follows the first marker in text; empty when there is no marker.
// Cut with remove_prefix, which cannot throw: substr's range check would
// link the C++ runtime's exception strings, and with them symbols newer
// than the oldest glibc the package serves.
std::string_view After(std::string_view text, std::string_view marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return {};
  text.remove_prefix(at + marker.size());
  return text;
}

}  // namespace

int ShellMajor(std::string_view answer) {
  return static_cast<int>(LeadingNumber(After(answer, "<'"), 100000));
}

bool ListHolds(std::string_view list, std::string_view name) {
  // Each name stands in single quotes; a quote inside one is escaped, so a
  // quoted match is the whole name, never part of a longer one.
  for (std::size_t at = list.find(name); at != std::string_view::npos;
       at = list.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if (at > 0 && list[at - 1] == '\'' && end < list.size() && list[end] == '\'') return true;
  }
  return false;
}

bool SettingIsTrue(std::string_view value) { return value.starts_with("true"); }

bool AnswerIsTrue(std::string_view answer) { return answer.starts_with("(true"); }

int ExtensionState(std::string_view answer) {
  return static_cast<int>(LeadingNumber(After(answer, "'state': <"), 1000));
}

long Uint32Answer(std::string_view answer) {
  return LeadingNumber(After(answer, "(uint32 "), 4294967295L);
}

}  // namespace corvale::app::gnome_answers
