#pragma once

// The program's own pictures, painted by its own code (app/artwork_paint.h
// and below) so that the repository carries no image from elsewhere. All are
// painted at run time but the intro picture, which is painted at build time.

#include <QIcon>
#include <QPixmap>

namespace almanox::gui {

// The window and desktop icon: a calendar sheet with a ring binding. The
// hand-written app/icons/almanox.svg draws the same design for the desktop.
// Rendered once per application (a QApplication must exist).
QIcon appIcon();

// The picture of the intro window, as painted at build time.
QPixmap introPicture();
// Gives the memory the intro picture's pixels were read into back to the
// system, once no pixmap of it is left: the intro is shown once, and its
// pixels are half a megabyte of the start-up's memory. A later
// introPicture() reads them again.
void releaseIntroPicture();

// The picture of the hidden picture window.
QPixmap picturePicture();

// The small pictures of the main window's navigation buttons.
enum class Glyph {
  contacts,
  newContact,
  search,
  todoList,
  newTodo,
  tools,
  news,
  message,
  calendar,
  resize,
  exit,
};
QIcon glyphIcon(Glyph glyph);

}  // namespace almanox::gui
