// Keeps Wine in step with the test desktop. Wine learns of monitor changes
// through its desktop process, which follows RandR events only while it
// runs, and it runs only while some Windows program does.
//
//   wine_desktop hold           bring the desktop process up, print "ready",
//                               then wait until killed
//   wine_desktop wait "RECTS"   wait up to 10 s until Wine's monitors are
//                               exactly RECTS ("L,T,R,B ..."); 1 if not
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

using Rects = std::vector<RECT>;

bool Less(const RECT& a, const RECT& b) {
  if (a.left != b.left) return a.left < b.left;
  if (a.top != b.top) return a.top < b.top;
  if (a.right != b.right) return a.right < b.right;
  return a.bottom < b.bottom;
}

bool Same(Rects a, Rects b) {
  if (a.size() != b.size()) return false;
  std::sort(a.begin(), a.end(), Less);
  std::sort(b.begin(), b.end(), Less);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Less(a[i], b[i]) || Less(b[i], a[i])) return false;
  }
  return true;
}

Rects Parse(const wchar_t* text) {
  Rects rects;
  RECT r;
  int used = 0;
  while (std::swscanf(text, L" %ld,%ld,%ld,%ld%n", &r.left, &r.top, &r.right, &r.bottom, &used) == 4) {
    rects.push_back(r);
    text += used;
  }
  return rects;
}

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM rects) {
  reinterpret_cast<Rects*>(rects)->push_back(*rect);
  return TRUE;
}

Rects Monitors() {
  Rects rects;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&rects));
  return rects;
}

void Print(const char* what, const Rects& rects) {
  std::fprintf(stderr, "%s:", what);
  for (const RECT& r : rects) std::fprintf(stderr, " %ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
  std::fprintf(stderr, "\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wcscmp(argv[1], L"hold") == 0) {
    // Asking for the desktop window starts the desktop process and waits
    // for it.
    GetDesktopWindow();
    std::printf("ready\n");
    std::fflush(stdout);
    Sleep(INFINITE);
  }
  if (argc == 3 && std::wcscmp(argv[1], L"wait") == 0) {
    const Rects wanted = Parse(argv[2]);
    for (int i = 0; i < 200; ++i) {
      if (Same(Monitors(), wanted)) return 0;
      Sleep(50);
    }
    Print("wine_desktop: wanted", wanted);
    Print("wine_desktop: Wine has", Monitors());
    return 1;
  }
  std::fprintf(stderr, "usage: wine_desktop hold | wine_desktop wait \"L,T,R,B ...\"\n");
  return 2;
}
