#pragma once

// What almanox-cli says about itself. The help is kept as data, and both
// "--help" and the manual page almanox-cli.1 are written from it, so that the
// two always say the same thing.

#include <string>

namespace almanox::cli {

// The text of "almanox-cli --help".
std::string helpText();

// "almanox-cli " + the version, and a line break.
std::string versionText();

// The manual page in man(7) markup: the help's sections, one after another.
std::string manPage();

// The bash completion of almanox-cli: its options and commands as the help
// lists them, and file names where an option or a command takes a file.
std::string completionScript();

}  // namespace almanox::cli
