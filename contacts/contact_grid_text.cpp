#include "contacts/contact_grid_text.h"

#include "store/text.h"

namespace almanox {
namespace {

// One or two characters in a telephone or company field are taken for a
// placeholder ("-", "no") rather than something worth a place in the list.
bool worthShowing(std::string_view text) { return text.size() > 2; }

}  // namespace

std::string contactGridCell(const RecordView& contact, int column, const PhonePrefixes& prefixes) {
  switch (column) {
    case 0:
      return concat(contact[1], " ", contact[2]);
    case 1: {
      std::string out;
      const struct {
        std::string_view prefix;
        int field;
      } phones[] = {{prefixes.mobile, 8}, {prefixes.office, 7}, {prefixes.home, 6}};
      for (const auto& phone : phones) {
        if (worthShowing(contact[phone.field])) {
          out += concat(phone.prefix, contact[phone.field], " ");
        }
      }
      return out;
    }
    case 2: {
      std::string out;
      if (worthShowing(contact[15])) out += concat(contact[15], " ");
      if (worthShowing(contact[16])) out += contact[16];
      return out;
    }
    default:
      return {};
  }
}

std::string contactName(const RecordView& contact) {
  std::string name(contact[1]);
  if (!contact[2].empty()) {
    if (!name.empty()) name += ' ';
    name += contact[2];
  }
  return name.empty() ? std::string(contact[15]) : name;
}

}  // namespace almanox
