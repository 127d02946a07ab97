#include "lang/captions.h"

namespace almanox {
namespace {

// Spellings such as "Zit", "Varius" and "Γεννέθλια" are the organiser's own
// and are kept as its users know them.
constexpr Caption kEnglish[] = {
    {"Label1", "Name Last/First"},
    {"Label3", "Address"},
    {"Label4", "Area"},
    {"Label5", "Zit"},
    {"Label6", "Tel Home/Work"},
    {"Label8", "Mobile/Fax"},
    {"Label9", "Email/Site"},
    {"Label10", "Birthday"},
    {"Label11", "D"},
    {"Label12", "M"},
    {"Label13", "Nameday"},
    {"Label14", "Y"},
    {"Label15", "Company"},
    {"Label16", "Position/Profession"},
    {"Label19", "Varius"},
};

constexpr Caption kGreek[] = {
    {"Label1", "Επώνυμο/Όνομα"},
    {"Label3", "Διεύθυνση"},
    {"Label4", "Περιοχή"},
    {"Label5", "Τ.Κώδικα"},
    {"Label6", "Τηλ Οικ/Εργασ"},
    {"Label8", "Κινητό/Fax"},
    {"Label9", "Email/Ιστοσ."},
    {"Label10", "Γεννέθλια"},
    {"Label11", "Ημ"},
    {"Label12", "Μ"},
    {"Label13", "Γιορτή"},
    {"Label14", "Ετος"},
    {"Label15", "Εταιρεία"},
    {"Label16", "Θέση/Επάγγ"},
    {"Label19", "Διάφορα"},
    {"BitBtn2", "Νέα Εγγραφή"},
    {"BitBtn8", "Επισκόπηση Εγγραφής"},
};

constexpr std::array<std::string_view, kGridHeadings> kEnglishHeadings = {"Last Name", "First Name",
                                                                          "Mobile", "Profession"};
constexpr std::array<std::string_view, kGridHeadings> kGreekHeadings = {"Επίθετο", "Όνομα",
                                                                        "Κινητό", "Επάγγελμα"};

}  // namespace

std::span<const Caption> captions(Language language) {
  if (language == Language::greek) return kGreek;
  return kEnglish;
}

std::array<std::string_view, kGridHeadings> gridHeadings(Language language) {
  return language == Language::greek ? kGreekHeadings : kEnglishHeadings;
}

}  // namespace almanox
