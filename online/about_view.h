#pragma once

// The about view: the maker's web address (Label35, which opens it in the
// browser), the maker's news (RichEdit1, always plain text: it comes from
// the network) and the update button (BitBtn38), shown when the site
// publishes a version other than ours.

#include <QGroupBox>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace almanox::gui {

class OnlineServices;

class AboutView : public QGroupBox {
  Q_OBJECT

 public:
  AboutView(OnlineServices& online, QWidget* parent = nullptr);

  // The news view opens: "Retrieving Info ........." and no update button.
  void prepareNews();
  // Fetches the news, then the version text; returns when both are in or
  // have failed (failures in a message box). The window keeps repainting
  // meanwhile, and a second call while one runs does nothing.
  void fetchNews();

  QLabel* Label35;            // the maker's web address
  QPlainTextEdit* RichEdit1;  // the news
  QPushButton* BitBtn38;      // "Update to new Version"

 signals:
  // The updater runs; the program ends so that it can replace it.
  void updaterStarted();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void BitBtn38Click();
  void Label35Click();

 private:
  void retranslate();
  // A text of the view's own in the news box (English; shown translated)
  // with what follows it, so that a language switch translates it too.
  void showNote(const char* note, const QString& detail = QString());

  OnlineServices& online_;
  bool busy_ = false;
  const char* note_ = nullptr;
  QString noteDetail_;
};

}  // namespace almanox::gui
