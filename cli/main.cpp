#include <csignal>
#include <ctime>
#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
  // A closed pipe behind standard output must show as a failed write (and
  // exit status 1), not end the program silently with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  almanox::Date today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  return almanox::cli::run(argc, argv, std::cout, std::cerr, today);
}
