#include "app/gnome_child/requests.h"

namespace corvale::gnome {
namespace {

// Walks the numbers of a line after its word.
class TNumbers {
 public:
  explicit TNumbers(std::string_view text) : text_(text) {}

  // The next number; false at the end of the line or on anything else.
  bool Next(std::int32_t& value) {
    if (pos_ >= text_.size() || text_[pos_] != ' ') return false;
    ++pos_;
    const bool negative = pos_ < text_.size() && text_[pos_] == '-';
    if (negative) ++pos_;
    const std::size_t digitsStart = pos_;
    std::int64_t magnitude = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      magnitude = magnitude * 10 + (text_[pos_] - '0');
      if (magnitude > kFarthestCoordinate) return false;
      ++pos_;
    }
    if (pos_ == digitsStart) return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
  }

  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The numbers after a line's first word, when that word is word. Nothing
// here can throw: the child is built without exceptions.
bool AfterWord(std::string_view line, std::string_view word, std::string_view& rest) {
  if (!line.starts_with(word)) return false;
  rest = line;
  rest.remove_prefix(word.size());
  return rest.empty() || rest.front() == ' ';
}

TRequest ReadMonitors(TNumbers numbers) {
  TRequest request;
  std::int32_t x, y, w, h;
  while (numbers.Next(x)) {
    if (!numbers.Next(y) || !numbers.Next(w) || !numbers.Next(h)) return {};
    if (w <= 0 || h <= 0) return {};
    // A desk of more monitors than that is served on its first ones.
    if (request.MonitorCount == kMostMonitors) continue;
    request.Monitors[request.MonitorCount++] = {x, y, x + w, y + h};
  }
  if (!numbers.AtEnd()) return {};
  request.Kind = TRequestKind::Monitors;
  return request;
}

TRequest ReadPointer(TNumbers numbers, TRequestKind kind) {
  TRequest request;
  TScreenPoint& p = request.Pointer;
  if (!numbers.Next(p.X) || !numbers.Next(p.Y)) return {};
  if (kind == TRequestKind::Hit) {
    if (!numbers.Next(request.Push.X) || !numbers.Next(request.Push.Y)) return {};
  }
  std::int32_t shown = 1;
  if (!numbers.AtEnd() && !numbers.Next(shown)) return {};
  if (shown != 0 && shown != 1) return {};
  if (!numbers.AtEnd()) return {};
  request.CursorShown = shown == 1;
  request.Kind = kind;
  return request;
}

TRequest ReadHello(TNumbers numbers) {
  TRequest request;
  std::int32_t version = 0;
  if (!numbers.Next(version) || !numbers.AtEnd()) return {};
  request.Kind = TRequestKind::Hello;
  return request;
}

}  // namespace

TRequest ReadRequest(std::string_view line) {
  std::string_view rest;
  if (AfterWord(line, "hello", rest)) return ReadHello(TNumbers(rest));
  if (AfterWord(line, "monitors", rest)) return ReadMonitors(TNumbers(rest));
  if (AfterWord(line, "hit", rest)) return ReadPointer(TNumbers(rest), TRequestKind::Hit);
  if (AfterWord(line, "check", rest)) return ReadPointer(TNumbers(rest), TRequestKind::Check);
  return {};
}

}  // namespace corvale::gnome
