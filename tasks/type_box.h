#pragma once

// The to-do editor's type box: an editable combo box that a screen reader
// names by its label. Qt's own accessible combo box takes its value
// ("Reminder") for its name on this platform, so the box and the edit
// inside it would be read out as whatever type they show.

#include <QComboBox>

namespace almanox::gui {

class TypeBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TypeBox(QWidget* parent = nullptr);
};

}  // namespace almanox::gui
