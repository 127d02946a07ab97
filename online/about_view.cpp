#include "online/about_view.h"

namespace almanox::gui {

AboutView::AboutView(QWidget* parent) : QGroupBox(QStringLiteral("  About   "), parent) {
  setObjectName(QStringLiteral("GroupBox7"));
}

}  // namespace almanox::gui
