#pragma once

// What the files of the data file's jobs (datafile_*.cpp) share and nobody
// else needs.

#include <sys/types.h>

#include <string>

namespace almanox {

// "1 line", "2 lines".
std::string linesOf(int count);

// The data file's permission bits, for a file that holds part of its data.
mode_t dataFileMode(const std::string& dataPath);

}  // namespace almanox
