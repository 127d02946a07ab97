#include "tasks/type_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace almanox::gui {
namespace {

// A combo box for assistive technology: named by its accessible name, its
// value the text it shows; the edit inside it is its child as usual.
class AccessibleTypeBox : public QAccessibleWidget {
 public:
  explicit AccessibleTypeBox(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    auto* box = static_cast<QComboBox*>(widget());
    switch (t) {
      case QAccessible::Name:
        return box->accessibleName();
      case QAccessible::Value:
        return box->currentText();
      default:
        return QAccessibleWidget::text(t);
    }
  }
};

QAccessibleInterface* typeBoxFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("almanox::gui::TypeBox") && object && object->isWidgetType()) {
    return new AccessibleTypeBox(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

TypeBox::TypeBox(QWidget* parent) : QComboBox(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(typeBoxFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace almanox::gui
