#pragma once

// What a window benchmark needs before its QApplication exists: the
// offscreen platform (unless another is asked for), a runtime directory of
// its own (mode 0700), and a message filter that drops the offscreen
// platform's harmless note about size hints, so that the results read clean.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace almanox::bench {

class WindowBenchEnvironment {
 public:
  WindowBenchEnvironment() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
      qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }
    previous() = qInstallMessageHandler(quietSizeHints);
  }

 private:
  static QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
  }
  static void quietSizeHints(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (previous()) previous()(type, context, message);
  }

  QTemporaryDir runtime_;  // created with mode 0700
};

}  // namespace almanox::bench
