// The floor of the around figure: what any program answering "which dates of
// this file fall within N days of today" must do at least. It reads the whole
// file in one go and, on each line of a birthday (contact fields 10, 11), a
// name day (13, 14) or a to-do's day and month (fields 1, 2), reads the
// number; a record whose day and month fall within the window is counted. No
// table, no result rows, no texts: only the reading and the picking.
//   almanox-bench-date-floor FILE MONTH DAY DAYS

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int number(const char* text, const char* end) {
  if (text == end || end - text > 4) return -1;
  int value = 0;
  for (; text < end; ++text) {
    if (*text < '0' || *text > '9') return -1;
    value = value * 10 + (*text - '0');
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s FILE MONTH DAY DAYS\n", argv[0]);
    return 2;
  }
  const int month = std::atoi(argv[2]);
  const int day = std::atoi(argv[3]);
  const int days = std::atoi(argv[4]);
  const int fd = open(argv[1], O_RDONLY);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<char> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) {
      std::perror(argv[1]);
      return 1;
    }
    got += static_cast<std::size_t>(n);
  }
  close(fd);

  // Per record, the day and month last read of each date kind; a record's
  // fields come together, day before month.
  long found = 0;
  int pendingDay = -1;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const char* eol =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!eol) eol = end;
    const char* valueEnd = eol > p && eol[-1] == '\r' ? eol - 1 : eol;
    if (valueEnd - p >= 11 && p[2] == '[' && p[10] == ']') {
      const bool contact = p[1] == '1';
      const int field = (p[8] == ' ' ? 0 : p[8] - '0') * 10 + (p[9] - '0');
      const bool isDay = contact ? field == 10 || field == 13 : field == 1;
      const bool isMonth = contact ? field == 11 || field == 14 : field == 2;
      if (isDay) {
        pendingDay = number(p + 11, valueEnd);
      } else if (isMonth) {
        if (pendingDay >= 0 && number(p + 11, valueEnd) == month && pendingDay - days <= day &&
            day <= pendingDay + days) {
          ++found;
        }
        pendingDay = -1;
      }
    }
    p = eol + 1;
  }
  std::printf("%ld\n", found);
  return 0;
}
