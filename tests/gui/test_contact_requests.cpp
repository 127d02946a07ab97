// What the contact editor asks of the other views through the navigator: a
// look-up of a field's text on a double click, and a new to-do for the
// contact shown. The editor is built on its own here, with a navigator that
// writes down what it is asked, because the search and the to-do editor
// answer those requests in views of their own.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "contacts/contact_editor_view.h"
#include "tests/gui/contact_test_support.h"

using namespace almanox;

namespace {

class RecordingNavigator final : public gui::Navigator {
 public:
  void setSize(int) override {}
  void hideAllViews() override {}
  void showView(int) override {}
  void refreshStatusLine() override {}
  bool saveData() override { return true; }
  bool confirm(const QString&) override { return false; }
  void loadContactEditor() override {}
  void refillContactGrid() override {}
  void loadTodoEditor() override {}
  void refillTodoGrid() override {}
  void newTodo() override {}
  void newTodoForCurrentContact() override { ++newTodos; }
  bool mayLeaveEditors() override { return true; }
  void lookUp(const QString& text) override { lookedUp << text; }
  void countObligations() override {}
  void applyCaptions(Language) override {}

  QStringList lookedUp;
  int newTodos = 0;
};

QLineEdit* editOf(gui::ContactEditorView& view, int field) { return view.edit(field); }

}  // namespace

class TestContactRequests : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void doubleClickLooksTheFieldUp_data();
  void doubleClickLooksTheFieldUp();
  void doubleClickArrivingAloneIsNoLookUp();
  void newToDoForTheContact();

 private:
  std::unique_ptr<Globals> globals_;
  std::unique_ptr<RecordingNavigator> navigator_;
  std::unique_ptr<gui::ContactEditorView> view_;
};

void TestContactRequests::init() {
  globals_ = std::make_unique<Globals>();
  human record;
  for (int field = 1; field <= 19; ++field) record[field] = "text" + std::to_string(field);
  test::putContact(globals_->store, record);
  globals_->store.currentContact = 1;
  navigator_ = std::make_unique<RecordingNavigator>();
  view_ = std::make_unique<gui::ContactEditorView>(*globals_, *navigator_);
  view_->resize(640, 450);
  view_->show();
  QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
  view_->loadEditor();
}

void TestContactRequests::cleanup() {
  view_.reset();
  navigator_.reset();
  globals_.reset();
}

void TestContactRequests::doubleClickLooksTheFieldUp_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<bool>("looksUp");
  for (int field = 1; field <= 18; ++field) {
    // Names, address, telephones, e-mail, company, position, fax, web
    // address; not the dates.
    const bool looksUp = field <= 9 || field >= 15;
    QTest::addRow("Edit%d", field) << field << looksUp;
  }
}

void TestContactRequests::doubleClickLooksTheFieldUp() {
  QFETCH(int, field);
  QFETCH(bool, looksUp);
  QLineEdit* e = editOf(*view_, field);
  QTest::mouseClick(e, Qt::LeftButton);
  QTest::mouseDClick(e, Qt::LeftButton);
  QTest::mouseRelease(e, Qt::LeftButton);
  QCOMPARE(navigator_->lookedUp,
           looksUp ? QStringList{QStringLiteral("text%1").arg(field)} : QStringList());
}

void TestContactRequests::doubleClickArrivingAloneIsNoLookUp() {
  // Opening a contact from the list with a double click: the first click
  // loads the editor, which comes up under the mouse, and the second click
  // reaches an edit as a bare double click.
  QLineEdit* company = editOf(*view_, 15);
  QTest::mouseClick(company, Qt::LeftButton);
  view_->loadEditor();
  QTest::mouseDClick(company, Qt::LeftButton);
  QTest::mouseRelease(company, Qt::LeftButton);
  QCOMPARE(navigator_->lookedUp, QStringList());
  // A real double click on it afterwards is one.
  QTest::mouseClick(company, Qt::LeftButton);
  QTest::mouseDClick(company, Qt::LeftButton);
  QCOMPARE(navigator_->lookedUp, QStringList{"text15"});
  // The notes are no look-up.
  auto* memo = view_->findChild<QPlainTextEdit*>("Memo1");
  QTest::mouseClick(memo->viewport(), Qt::LeftButton);
  QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
  QCOMPARE(navigator_->lookedUp.size(), 1);
}

void TestContactRequests::newToDoForTheContact() {
  auto* button = view_->findChild<QPushButton*>("BitBtn19");
  QCOMPARE(button->text(), QStringLiteral("New &To Do"));
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(navigator_->newTodos, 1);
}

ALMANOX_GUI_TEST_MAIN(TestContactRequests)
#include "test_contact_requests.moc"
