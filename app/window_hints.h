#pragma once

// What a window manager draws around a window. Qt's flags say it for every
// platform, but under X11 a window whose flags ask for no button at all
// gets no decoration hints from Qt, and the window manager then draws all of
// them: minimise, maximise and close.

class QWidget;

namespace almanox::gui {

// Under X11, tells the window manager to give `window` (a top-level widget
// with a native window) a title and a border but no system buttons, and to
// offer no way to close, minimise, maximise or resize it. Does nothing on
// other platforms, where the flags alone say so.
void askForNoSystemButtons(QWidget* window);

}  // namespace almanox::gui
