// What gdbus and gsettings print, read as text: pure functions, so each
// answer's shape is tested on its own, without a bus or a shell.
#pragma once

#include <string_view>

namespace corvale::app::gnome_answers {

// The major version in GNOME Shell's ShellVersion property as gdbus prints
// it, "(<'43.9'>,)" -> 43; 0 when the answer holds no version.
int ShellMajor(std::string_view answer);

// Whether a string array as gsettings prints it, ['a', 'b'], holds name.
bool ListHolds(std::string_view list, std::string_view name);

// Whether a boolean as gsettings prints it is true ("true\n").
bool SettingIsTrue(std::string_view value);

// Whether a method's boolean answer as gdbus prints it is true ("(true,)").
bool AnswerIsTrue(std::string_view answer);

// The extension's state in GetExtensionInfo's answer as gdbus prints it,
// "({'uuid': <'...'>, 'state': <1.0>, ...},)" -> 1; 0 when it names none
// (the shell answers an empty dictionary for an extension it does not know).
int ExtensionState(std::string_view answer);

// The number in an unsigned answer as gdbus prints it, "(uint32 1234,)";
// 0 when there is none.
long Uint32Answer(std::string_view answer);

}  // namespace corvale::app::gnome_answers
