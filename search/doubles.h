#pragma once

// Likely doubles: pairs of contacts that are probably one person, found as
// a person finds them rather than by equal bytes. Each pair comes with its
// reasons:
//  - the same telephone once written alike (spaces, dashes, dots and
//    brackets dropped, and the country's +30 or 0030 in front);
//  - the same e-mail address, whatever its case;
//  - the same name, folded as the word search folds it (case, accents,
//    diaeresis, final sigma);
//  - the same name across the alphabets: Greek written in Latin letters by
//    the ELOT 743 transliteration, and the common Latin spellings of Greek
//    sounds ("Giorgos", "Yiorgos", "Nicolaos" / "Nikolaos", "Philippos" /
//    "Filippos") taken as one;
//  - the same last name, and first names that the name-day calendar knows
//    as forms of one name ("Γιώργος" and "Γεώργιος").
// Nothing compares every contact with every other: each rule puts the
// contacts into buckets by a key, and pairs come only from within a bucket.
// A bucket larger than kLargestBucket (a switchboard number, a shared
// office address) says nothing about people and is left out.

#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace almanox {

enum class DoubleReason {
  telephone,     // the same number, written alike
  email,         // the same address, whatever its case
  name,          // the same last and first name, folded
  nameAcross,    // the same name in Greek and in Latin letters
  nameDayForms,  // the same last name; the first names are forms of one name
};

struct LikelyDouble {
  int first = 0;  // slots, first < second
  int second = 0;
  std::vector<DoubleReason> reasons;  // in the order of the enum
  int score = 0;                      // higher: more likely one person
};

inline constexpr std::size_t kLargestBucket = 12;

// Pairs among contact slots 1..contactCount, the most likely first (then by
// slot), leaving out those `notTheSame` names (see notTheSameKey()).
std::vector<LikelyDouble> findLikelyDoubles(const Store& store,
                                            const std::vector<std::string>& notTheSame = {});

// The reasons in words (English, UTF-8): "the same telephone (2101234567)".
std::string describeReasons(const Store& store, const LikelyDouble& pair);

// What identifies a pair of contacts in the list of pairs the user marked
// "Not the same person" across saves, sorts and deletes: the two contacts'
// registration stamps and names, in a fixed order (UTF-8, one line).
std::string notTheSameKey(const RecordView& a, const RecordView& b);

// The pairs marked so far, kept beside the data file in `path`: one key a
// line. A missing file is an empty list; one that cannot be read is an
// error, so that it is not written over.
struct NotTheSameList {
  std::vector<std::string> keys;
  std::string problem;  // non-empty when the file could not be read
};
NotTheSameList readNotTheSame(const std::string& path);
// Adds `key` and writes the list (replaced whole); a message when it could
// not be written.
std::string addNotTheSame(const std::string& path, const std::string& key);
// "info.alx" -> "info.alx.notsame"
std::string notTheSamePath(const std::string& dataPath);

// The keys themselves, exposed for the tests and the merge window.
std::string phoneKey(std::string_view number);           // digits only, or empty
std::string emailKey(std::string_view address);          // lower case, or empty
std::string latinKey(std::string_view nameInCodePage);   // transliterated, loose
std::string transliterate(std::string_view foldedName);  // ELOT 743 of fold()'s capitals

}  // namespace almanox
