// Writes the benchmarks' data file: the first COUNT contacts and COUNT to-dos
// of the full tables of scripts/sample_data, in the data-file format.
//   almanox-bench-data COUNT FILE

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "scripts/sample_data.h"
#include "store/datafile.h"
#include "store/records.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s COUNT FILE\n", argv[0]);
    return 2;
  }
  char* end = nullptr;
  const long count = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || count < 0 || count > almanox::kSlots) {
    std::fprintf(stderr, "%s: COUNT must be 0..%d, not \"%s\"\n", argv[0], almanox::kSlots,
                 argv[1]);
    return 2;
  }
  auto store = std::make_unique<almanox::Store>();
  almanox::sample::fillFull(*store, static_cast<int>(count), static_cast<int>(count));
  almanox::Status written = almanox::writeDataFile(argv[2], *store);
  if (!written.ok()) {
    std::fprintf(stderr, "%s: %s\n", argv[0], written.message().c_str());
    return 1;
  }
  return 0;
}
