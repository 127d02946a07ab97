// The baselines of the whole-process start-up benchmark: the least a Qt 6
// Widgets program does to show a window. Without arguments it shows one plain
// QWidget of the main window's bar size; with --label the same window holds
// one QLabel with a status line's text, because the first text a window
// draws pays the font set-up (fontconfig, the glyph cache) that any window
// showing words pays. Either quits as soon as the window has been painted.
// With --label --read FILE the labelled window first reads FILE whole into
// one buffer and finds its lines: the least a program that shows the data
// file's records must do before its window, without tables, checks or any
// view of the records.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (!painted_) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    painted_ = true;
  }

 private:
  bool painted_ = false;
};

// Reads `path` whole into one buffer of its size and finds each record
// line in it (11-byte head, text, line end), counting them; returns the
// count, or -1 when the file cannot be read. The texts stay where they were
// read: nothing is copied.
long readRecords(const char* path, std::vector<char>& bytes) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) return -1;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) {
      close(fd);
      return -1;
    }
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  long lines = 0;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const char* eol =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!eol) eol = end;
    if (eol - p >= 11) ++lines;
    p = eol + 1;
  }
  return lines;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool withLabel = argc > 1 && std::strcmp(argv[1], "--label") == 0;
  const char* readPath =
      withLabel && argc > 3 && std::strcmp(argv[2], "--read") == 0 ? argv[3] : nullptr;
  QApplication app(argc, argv);
  std::vector<char> bytes;
  if (readPath && readRecords(readPath, bytes) < 0) {
    std::perror(readPath);
    return 1;
  }
  Window window;
  window.resize(660, 60);
  if (withLabel) {
    auto* label = new QLabel(QStringLiteral(" Contact:0/5000  To Do:0/5000"), &window);
    label->setGeometry(8, 20, 400, 20);
  }
  window.show();
  return app.exec();
}
