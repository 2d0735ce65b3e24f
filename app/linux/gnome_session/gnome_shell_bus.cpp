#include "app/linux/gnome_session/gnome_shell_bus.h"

#include <unistd.h>

#include "app/linux/command_output.h"
#include "app/linux/gnome_session/gnome_answers.h"

namespace corvale::app::gnome_shell {
namespace {

// A value of a key of org.gnome.shell, as gsettings prints it; empty when
// it cannot be read.
void ReadShellSetting(const char* key, char* value, std::size_t size) {
  const char* const argv[] = {"gsettings", "get", "org.gnome.shell", key, nullptr};
  if (RunForOutput(argv, value, size) != 0) value[0] = '\0';
}

}  // namespace

bool SessionBusAnswers() {
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "2",
                              "--dest", "org.freedesktop.DBus",
                              "--object-path", "/org/freedesktop/DBus",
                              "--method", "org.freedesktop.DBus.GetId", nullptr};
  char answer[128];
  return RunForOutput(argv, answer, sizeof answer) == 0;
}

int RunningShellMajor() {
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "2",
                              "--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
                              "--method", "org.freedesktop.DBus.Properties.Get",
                              "org.gnome.Shell", "ShellVersion", nullptr};
  char answer[128];
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) sleep(1);
    const int status = RunForOutput(argv, answer, sizeof answer);
    // A bus or shell that does not answer at all is not waited for.
    if (status == kNoAnswer) return 0;
    if (status == 0) return gnome_answers::ShellMajor(answer);
  }
  return 0;
}

bool UserExtensionsSwitchedOff() {
  char value[64];
  ReadShellSetting("disable-user-extensions", value, sizeof value);
  return gnome_answers::SettingIsTrue(value);
}

bool ExtensionListed(const char* key) {
  static char list[8192];
  ReadShellSetting(key, list, sizeof list);
  return gnome_answers::ListHolds(list, kExtension);
}

bool EnableExtension() {
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "2",
                              "--dest", "org.gnome.Shell.Extensions",
                              "--object-path", "/org/gnome/Shell/Extensions",
                              "--method", "org.gnome.Shell.Extensions.EnableExtension",
                              kExtension, nullptr};
  char answer[64];
  // Just after log-on the shell may still be reading its extensions, and
  // then answers an error or false: ask again, a few times.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) sleep(1);
    const int status = RunForOutput(argv, answer, sizeof answer);
    if (status == kNoAnswer) return false;
    if (status == 0 && gnome_answers::AnswerIsTrue(answer)) return true;
  }
  return false;
}

bool OpenExtensionPrefs() {
  // The shell asks its own extensions service, which ships with it, to
  // show the page: no Extensions app needed.
  // The service may have to be started first: on a loaded machine that
  // takes seconds.
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "10",
                              "--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
                              "--method", "org.gnome.Shell.Extensions.OpenExtensionPrefs",
                              kExtension, "", "{}", nullptr};
  char answer[256];
  return RunForOutput(argv, answer, sizeof answer, 12000) == 0;
}

int ExtensionState() {
  // Asked of the shell itself, not of the service that owns the name
  // org.gnome.Shell.Extensions: that starts nothing.
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "2",
                              "--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
                              "--method", "org.gnome.Shell.Extensions.GetExtensionInfo",
                              kExtension, nullptr};
  char info[4096];
  if (RunForOutput(argv, info, sizeof info) != 0) return -1;
  return gnome_answers::ExtensionState(info);
}

long ShellPid() {
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "2",
                              "--dest", "org.freedesktop.DBus",
                              "--object-path", "/org/freedesktop/DBus",
                              "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                              "org.gnome.Shell", nullptr};
  char answer[64];
  if (RunForOutput(argv, answer, sizeof answer) != 0) return 0;
  return gnome_answers::Uint32Answer(answer);
}

}  // namespace corvale::app::gnome_shell
