#include "app/contactform.h"

Tcontactmessage::Tcontactmessage(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("contactmessage"));
  setWindowTitle(QStringLiteral("Send a message"));
  resize(420, 300);
}
