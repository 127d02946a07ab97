// The baselines of the whole-process start-up benchmark: the least a Qt 6
// Widgets program does to show a window. Without arguments it shows one plain
// QWidget of the main window's bar size; with --label the same window holds
// one QLabel with a status line's text, because the first text a window
// draws pays the font set-up (fontconfig, the glyph cache) that any window
// showing words pays. Either quits as soon as the window has been painted.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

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

}  // namespace

int main(int argc, char* argv[]) {
  const bool withLabel = argc > 1 && std::strcmp(argv[1], "--label") == 0;
  QApplication app(argc, argv);
  Window window;
  window.resize(660, 60);
  if (withLabel) {
    auto* label = new QLabel(QStringLiteral(" Contact:0/5000  To Do:0/5000"), &window);
    label->setGeometry(8, 20, 400, 20);
  }
  window.show();
  return app.exec();
}
