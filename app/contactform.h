#pragma once

// The message window, opened from the main window's message button. Each
// time it opens it empties the message, checks that the maker's site can be
// reached (its host resolves and accepts a connection) and shows the maker's
// contact text, or a note that the site could not be reached. Send reports
// the message and the e-mail address typed beside it to the maker's contact
// script and shows the script's answer.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace almanox::gui {
class OnlineServices;
}

class Tcontactmessage : public QDialog {
  Q_OBJECT

 public:
  explicit Tcontactmessage(almanox::gui::OnlineServices& online, QWidget* parent = nullptr);

  QPlainTextEdit* RichEdit1;  // the maker's contact text
  QPlainTextEdit* Memo1;      // the message
  QLineEdit* Edit1;           // the sender's e-mail address
  QPushButton* BitBtn1;       // "Send"

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void FormActivate();
  void BitBtn1Click();

 private:
  QString unreachableNote() const;
  void retranslate();

  almanox::gui::OnlineServices& online_;
  bool busy_ = false;
};
