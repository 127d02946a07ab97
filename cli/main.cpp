#include <ctime>
#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  almanox::Date today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  return almanox::cli::run(argc, argv, std::cout, std::cerr, today);
}
