#pragma once

// The options the program answers itself before it starts: "--help" and
// "--version" print and end the program, before any window, display or data
// file is touched. Qt's own options (-platform, -style, ...) are left to Qt.

#include <optional>
#include <string>

namespace almanox::gui {

// The exit status when argv asks for the help or the version (after printing
// it on standard output), nothing otherwise.
std::optional<int> answerInformationOptions(int argc, char** argv);

// The option the menu entry starts the program with.
inline constexpr const char* kDataFolderOption = "--in-data-folder";

// With kDataFolderOption in argv: makes the user's data folder
// ($XDG_DATA_HOME/almanox, else ~/.local/share/almanox; missing folders are
// made with mode 0700) the working directory, so that "info.alx" lives
// there and not in the folder a desktop starts programs in. The option is
// taken out of argv. Returns an empty text when it is done or not asked for,
// else what went wrong, naming the folder: the program must then not start,
// or it would read and write a data file in the wrong place.
std::string enterDataFolderIfAsked(int& argc, char** argv);

}  // namespace almanox::gui
