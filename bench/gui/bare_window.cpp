// The baseline of the whole-process start-up benchmark: the least a Qt 6
// Widgets program does to show a window. It shows one plain QWidget of the
// main window's bar size and quits as soon as the window has been painted.

#include <QApplication>
#include <QTimer>
#include <QWidget>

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
  QApplication app(argc, argv);
  Window window;
  window.resize(660, 60);
  window.show();
  return app.exec();
}
