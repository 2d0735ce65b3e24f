/* Fills in the installer's one page as a user does:
     installer_page.exe WORDS
   waits up to 30 s for the page, prints what it shows ("logon=1" when the
   log-on box is ticked, "words=..." for the words box), ticks the log-on
   box if it is not, puts WORDS in the words box and clicks Install.
   Exit code 0 when done, 1 when the page never came. */
#include <stdio.h>
#include <windows.h>

static HWND words_box, logon_box;

static BOOL CALLBACK find_boxes(HWND window, LPARAM unused) {
  wchar_t name[16];
  (void)unused;
  GetClassNameW(window, name, 16);
  if (lstrcmpiW(name, L"Edit") == 0) words_box = window;
  if (lstrcmpiW(name, L"Button") == 0 && (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
    logon_box = window;
  return TRUE;
}

int wmain(int argc, wchar_t** argv) {
  HWND setup = NULL;
  wchar_t shown[1024];
  int i;
  if (argc != 2) return 2;
  for (i = 0; i < 600; ++i) {
    setup = FindWindowW(L"#32770", L"Corvale Setup");
    if (setup != NULL) EnumChildWindows(setup, find_boxes, 0);
    if (words_box != NULL && logon_box != NULL) break;
    Sleep(50);
  }
  if (words_box == NULL || logon_box == NULL) {
    fprintf(stderr, "installer_page: no installer page found\n");
    return 1;
  }
  /* Sent, not GetWindowText: that one only reads a window's stored title
     when the window belongs to another process. */
  shown[0] = 0;
  SendMessageW(words_box, WM_GETTEXT, 1024, (LPARAM)shown);
  printf("logon=%d\nwords=%ls\n", SendMessageW(logon_box, BM_GETCHECK, 0, 0) == BST_CHECKED, shown);
  fflush(stdout);
  if (SendMessageW(logon_box, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageW(logon_box, BM_CLICK, 0, 0);
  SendMessageW(words_box, WM_SETTEXT, 0, (LPARAM)argv[1]);
  PostMessageW(setup, WM_COMMAND, IDOK, (LPARAM)GetDlgItem(setup, IDOK));
  return 0;
}
