#pragma once

// The message window, opened from the main window's message button. Its
// contents (the maker's contact text and the note to send) arrive with the
// online services; until then it is an empty window that closes with Esc or
// its frame.

#include <QDialog>

class Tcontactmessage : public QDialog {
  Q_OBJECT

 public:
  explicit Tcontactmessage(QWidget* parent = nullptr);
};
