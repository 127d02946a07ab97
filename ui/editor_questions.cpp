#include "ui/editor_questions.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "store/spelling.h"
#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

// The texts of this file, under a context of their own that lupdate
// finds as well.
struct EditorQuestions {
  Q_DECLARE_TR_FUNCTIONS(EditorQuestions)
};

QPushButton* namedButton(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role,
                         const char* name) {
  QPushButton* button = box.addButton(text, role);
  button->setObjectName(QLatin1String(name));
  return button;
}

QString partName(TypedDateFault::Part part) {
  switch (part) {
    case TypedDateFault::Part::day:
      return EditorQuestions::tr("day");
    case TypedDateFault::Part::month:
      return EditorQuestions::tr("month");
    case TypedDateFault::Part::year:
      return EditorQuestions::tr("year");
    case TypedDateFault::Part::hour:
      return EditorQuestions::tr("hour");
    case TypedDateFault::Part::minutes:
      return EditorQuestions::tr("minutes");
  }
  return {};
}

}  // namespace

LeaveAnswer askBeforeLeaving(QWidget* parent, const QString& what) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Portable Almanox"),
                  EditorQuestions::tr("The changes to %1 are not saved yet.").arg(what),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("LeaveQuestion"));
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(EditorQuestions::tr("Save them, discard them, or stay in the editor?"));
  QPushButton* save =
      namedButton(box, EditorQuestions::tr("&Save"), QMessageBox::AcceptRole, "saveButton");
  QPushButton* discard = namedButton(box, EditorQuestions::tr("&Discard"),
                                     QMessageBox::DestructiveRole, "discardButton");
  QPushButton* stay =
      namedButton(box, EditorQuestions::tr("S&tay"), QMessageBox::RejectRole, "stayButton");
  box.setDefaultButton(stay);
  box.setEscapeButton(stay);
  box.exec();
  if (box.clickedButton() == save) return LeaveAnswer::save;
  if (box.clickedButton() == discard) return LeaveAnswer::discard;
  return LeaveAnswer::stay;
}

std::optional<QString> offerSpelling(QWidget* parent, const QString& fieldName, const QString& text,
                                     const std::string& refusal) {
  const std::optional<std::string> nearest = cp1253::nearestSpelling(text.toStdString());
  if (!nearest) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Portable Almanox"),
                    fieldName + QStringLiteral(": ") + fromMessage(refusal), QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return std::nullopt;
  }
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SpellingOffer"));
  dialog.setWindowTitle(QStringLiteral("Portable Almanox"));
  auto* column = new QVBoxLayout(&dialog);
  auto* said = new QLabel(&dialog);
  said->setTextFormat(Qt::PlainText);
  said->setWordWrap(true);
  said->setText(
      fieldName + QStringLiteral(": ") + fromMessage(refusal) + QStringLiteral("\n") +
      EditorQuestions::tr("It can be stored spelt as below. Change the spelling if you like, or "
                          "go back to the field."));
  column->addWidget(said);
  // A text of several lines (the notes) is offered in a box of several lines.
  const QString offered = QString::fromStdString(*nearest);
  QWidget* edit = nullptr;
  std::function<QString()> edited;
  if (offered.contains(QLatin1Char('\n'))) {
    auto* box = new QPlainTextEdit(offered, &dialog);
    edited = [box] { return box->toPlainText(); };
    edit = box;
  } else {
    auto* line = new QLineEdit(offered, &dialog);
    edited = [line] { return line->text(); };
    edit = line;
  }
  edit->setObjectName(QStringLiteral("spellingEdit"));
  edit->setAccessibleName(EditorQuestions::tr("Spelling to store"));
  said->setBuddy(edit);
  column->addWidget(edit);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* use =
      buttons->addButton(EditorQuestions::tr("&Use this spelling"), QDialogButtonBox::AcceptRole);
  use->setObjectName(QStringLiteral("useButton"));
  use->setDefault(true);
  QPushButton* back =
      buttons->addButton(EditorQuestions::tr("&Back to the field"), QDialogButtonBox::RejectRole);
  back->setObjectName(QStringLiteral("backButton"));
  column->addWidget(buttons);
  auto* problem = new QLabel(&dialog);
  problem->setObjectName(QStringLiteral("spellingProblem"));
  problem->setTextFormat(Qt::PlainText);
  problem->setWordWrap(true);
  column->addWidget(problem);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // An edited spelling must still be one the code page holds.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    const cp1253::EncodeResult encoded = toTable(edited());
    if (encoded.ok) {
      dialog.accept();
    } else {
      problem->setText(fromMessage(encoded.message));
    }
  });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edited();
}

bool keepDateAsTyped(QWidget* parent, const QString& fieldName, const QString& typed,
                     const TypedDateFault& fault) {
  QString why;
  switch (fault.reason) {
    case TypedDateFault::Reason::notANumber:
      why = EditorQuestions::tr("the %1 \"%2\" is not a whole number.")
                .arg(partName(fault.part), typed);
      break;
    case TypedDateFault::Reason::outOfRange:
      why = EditorQuestions::tr("the %1 %2 is not between %3 and %4.")
                .arg(partName(fault.part), typed)
                .arg(fault.low)
                .arg(fault.high);
      break;
    case TypedDateFault::Reason::noSuchDay:
      why = EditorQuestions::tr("that month has no day %1; its last day is %2.")
                .arg(typed)
                .arg(fault.high);
      break;
  }
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Portable Almanox"),
                  fieldName + QStringLiteral(": ") + why, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("DateQuestion"));
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(EditorQuestions::tr(
      "The searches pass over a date they cannot read. Correct it, or keep it as typed?"));
  QPushButton* correct = namedButton(box, EditorQuestions::tr("&Correct it"),
                                     QMessageBox::RejectRole, "correctButton");
  QPushButton* keep = namedButton(box, EditorQuestions::tr("&Keep as typed"),
                                  QMessageBox::AcceptRole, "keepButton");
  box.setDefaultButton(correct);
  box.setEscapeButton(correct);
  box.exec();
  return box.clickedButton() == keep;
}

}  // namespace almanox::gui
