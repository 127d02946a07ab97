#pragma once

// The about view: the maker's news, the latest version and the update
// button. Its controls arrive with the online services; until then the view
// is the empty frame the navigation opens.

#include <QGroupBox>

namespace almanox::gui {

class AboutView : public QGroupBox {
  Q_OBJECT

 public:
  explicit AboutView(QWidget* parent = nullptr);
};

}  // namespace almanox::gui
