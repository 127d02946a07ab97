#pragma once

// The options the program answers itself before it starts: "--help" and
// "--version" print and end the program, before any window, display or data
// file is touched. Qt's own options (-platform, -style, ...) are left to Qt.

#include <optional>

namespace almanox::gui {

// The exit status when argv asks for the help or the version (after printing
// it on standard output), nothing otherwise.
std::optional<int> answerInformationOptions(int argc, char** argv);

}  // namespace almanox::gui
