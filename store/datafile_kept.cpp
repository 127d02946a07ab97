// Kept lines: what a load could not use, put beside the data file before a
// save drops it, and the sentence that tells the user.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "store/atomic_file.h"
#include "store/datafile.h"
#include "store/datafile_detail.h"

namespace almanox {

Status keepUnreadLines(const std::string& dataPath, const LoadReport& report, std::time_t now) {
  if (report.ignoredLines.empty()) return Status::success();
  const std::string path = dataPath + kUnreadSuffix;
  auto failed = [&](const char* what, int error) {
    return Status::failure("Could not keep the unreadable lines of \"" + dataPath + "\" in \"" +
                           path + "\" (" + what + ": " + std::strerror(error) +
                           "). The data file is not rewritten, which would drop them.");
  };

  // The name is one anyone can predict: a link planted there by someone
  // else must not make the lines land in a file it leads to.
  std::string target;
  if (Status allowed = resolveCopyPath(path, target); !allowed.ok()) {
    return Status::failure(allowed.message() +
                           " The unreadable lines could not be kept, so the data file is not "
                           "rewritten, which would drop them.");
  }
  // Appended, never replaced: an earlier batch may be all that is left of
  // lines an earlier save dropped from the data file. O_NONBLOCK keeps a pipe
  // in the way from blocking the open; O_NOFOLLOW a link that turned up
  // meanwhile from being followed.
  int fd = ::open(target.c_str(),
                  O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW,
                  dataFileMode(dataPath));
  if (fd < 0) return failed("cannot open it", errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return failed("cannot look at it", error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status::failure(
        "Could not keep the unreadable lines of \"" + dataPath + "\" in \"" + path +
        "\": it is not a regular file. The data file is not rewritten, which would drop them.");
  }
  // While the data file still holds the same lines, every start finds them
  // again; a batch already kept is not added a second time.
  if (static_cast<unsigned long long>(st.st_size) <= kMaxReadBytes &&
      static_cast<std::size_t>(st.st_size) >= report.ignoredLines.size()) {
    std::string kept(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < kept.size()) {
      ssize_t n = ::pread(fd, kept.data() + got, kept.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    kept.resize(got);
    const std::string batchBody = " ==\r\n" + report.ignoredLines;
    for (std::size_t at = kept.find(batchBody); at != std::string::npos;
         at = kept.find(batchBody, at + 1)) {
      // The batch must be one whole batch: what follows it is the end of
      // the file or the next batch's heading.
      const std::size_t after = at + batchBody.size();
      if (after == kept.size() || kept.compare(after, 3, "== ") == 0) {
        ::close(fd);
        return Status::success();
      }
    }
  }

  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string batch =
      std::string("== ") + stamp + " kept from " + dataPath + ": " +
      (report.linesIgnored > 0 ? linesOf(report.linesIgnored) + " unreadable" : "") +
      (report.linesIgnored > 0 && report.linesReplaced > 0 ? ", " : "") +
      (report.linesReplaced > 0 ? linesOf(report.linesReplaced) + " replaced by a later line"
                                : "") +
      " ==\r\n" + report.ignoredLines;

  if (int error = 0; !writeAll(fd, batch, error)) {
    ::close(fd);
    return failed("writing failed", error);
  }
  if (syncToDisk(fd) != 0) {
    int error = errno;
    ::close(fd);
    return failed("writing to disk failed", error);
  }
  if (::close(fd) != 0) return failed("writing to disk failed", errno);
  return Status::success();
}

std::string unreadLinesMessage(const std::string& dataPath, const LoadReport& report) {
  const int kept = report.linesIgnored + report.linesReplaced;
  if (kept == 0) return {};
  std::string text;
  if (report.linesIgnored > 0) {
    text = linesOf(report.linesIgnored) + " of " + dataPath + " could not be read (first: line " +
           std::to_string(report.firstIgnoredLine) + ")";
  }
  if (report.linesReplaced > 0) {
    text += text.empty() ? linesOf(report.linesReplaced) + " of " + dataPath
                         : "; " + linesOf(report.linesReplaced);
    text += report.linesReplaced == 1 ? " gave a field that a later line gives again"
                                      : " gave fields that later lines give again";
    text += " (the later value was loaded)";
  }
  return text + ". Everything else was loaded; " +
         (kept == 1 ? "that line was" : "those lines were") + " added to " + dataPath +
         kUnreadSuffix + " before anything is saved.";
}

}  // namespace almanox
