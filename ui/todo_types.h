#pragma once

// The six to-do types in the language shown. The data file holds a type as
// it was saved, and a type saved by this program is one of the six English
// names whatever the language shown, so that the file is the same in both
// languages. A stored type that is one of the six, by its English or its
// Greek name, is shown by its name in the language of the interface; any
// other text is the user's own and shown as typed.

#include <QStringList>
#include <array>
#include <string>
#include <string_view>

namespace almanox::gui {

class TodoTypeNames {
 public:
  // The names of the language installed now.
  TodoTypeNames();

  // Code page 1253 bytes in and out.
  std::string_view shown(std::string_view stored) const;
  // What a type picked or typed in the editor is stored as: one of the six,
  // named in either language, by its English name; anything else as typed.
  std::string_view stored(std::string_view typed) const;

  // The list the editor offers.
  QStringList shownList() const;

 private:
  struct Names {
    std::string english;
    std::string greek;
    std::string shown;
  };
  std::array<Names, 6> types_;
};

}  // namespace almanox::gui
