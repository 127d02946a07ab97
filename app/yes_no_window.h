#pragma once

// The protocol both yes/no windows share: the caller sets the text and shows
// the window modally; the window sets its answer to false as soon as it is
// shown or activated while shown, "Yes" sets it to true and closes, "No" and every other
// way of closing (Esc, the frame) leave false. The answer is a flag of the
// program's globals that only this window writes; the caller reads it after
// the modal call returns.

#include <QDialog>

class QPushButton;

class YesNoWindow : public QDialog {
  Q_OBJECT

 public:
  QPushButton* BitBtn1;  // "Yes"
  QPushButton* BitBtn2;  // "No"

  void done(int result) override;

 protected:
  // `answer` is the flag this window owns; `defaultButton` is the one Enter
  // presses and that has the focus when the window appears.
  enum class Default { yes, no };
  YesNoWindow(bool& answer, Default defaultButton, QWidget* parent);

  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The window's own texts in the language installed now; the buttons are
  // done here.
  virtual void retranslate() {}

 private slots:
  void FormActivate();
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  void retranslateButtons();

  bool& answer_;
  QPushButton* default_;
};
