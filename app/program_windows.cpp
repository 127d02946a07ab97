#include "app/program_windows.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include "ui/language.h"

namespace {

// Presses "No" of a yes/no window once it has appeared, that is once it has
// been painted, from within the window's own modal loop.
class AnswerNoWhenPainted : public QObject {
 public:
  explicit AnswerNoWhenPainted(YesNoWindow* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint && !pending_) {
      pending_ = true;
      QTimer::singleShot(0, this, [this] {
        pending_ = false;
        if (window_->isVisible()) window_->BitBtn2->click();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  YesNoWindow* window_;
  bool pending_ = false;
};

}  // namespace

ProgramWindows::StartLanguage::StartLanguage() : language(almanox::gui::startLanguage()) {
  almanox::gui::installLanguage(language);
}

ProgramWindows::ProgramWindows(almanox::Globals& globals)
    : intro(globals),
      form1(globals, online),
      confirm(globals),
      allert(globals),
      form2(globals),
      contactmessage(online),
      // A child of the main window, which is modal: so it can be answered.
      alarmWindow(globals, &form1),
      alarms(globals, form1, &form1, alarmWindow) {
  intro.setMainWindow(&form1);
  form1.setAuxiliaryWindows(&confirm, &allert, &contactmessage);
}

void ProgramWindows::skipStartUpWaits() {
  intro.skipWait();
  new AnswerNoWhenPainted(&allert);
}
