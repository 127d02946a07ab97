#pragma once

// The update: the updater program is downloaded next to the executable and
// started, and the program then ends. Downloaded code is never run
// unchecked: the site publishes the updater's SHA-256 beside it (the
// updater's address with ".sha256" appended to its path), and the updater is
// written and started only when its digest matches. Meanwhile the old
// updater waits under its ".BAK" name; whatever goes wrong, it is put back,
// nothing unchecked is left behind, the user is told why, and the program
// keeps running.

class QWidget;

namespace almanox::gui {

class OnlineServices;

// Returns true when the updater was started (the program should end now);
// false when it was not, after a message box that says why.
bool downloadAndStartUpdater(OnlineServices& online, QWidget* parent);

}  // namespace almanox::gui
