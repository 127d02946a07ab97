// almanox-cli-docs MANPAGE COMPLETION: writes the manual page almanox-cli.1
// and the bash completion from the help of almanox-cli, at build time.

#include <cstdio>
#include <fstream>
#include <string>

#include "cli/cli_help.h"

namespace {

bool write(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "almanox-cli-docs: cannot write %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: almanox-cli-docs MANPAGE COMPLETION\n");
    return 2;
  }
  const bool ok =
      write(argv[1], almanox::cli::manPage()) && write(argv[2], almanox::cli::completionScript());
  return ok ? 0 : 1;
}
