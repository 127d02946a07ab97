#include "search/doubles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "lang/namedays.h"
#include "store/atomic_file.h"
#include "store/cp1253.h"

namespace almanox {
namespace {

constexpr int kTelephoneFields[] = {6, 7, 8, 17};
constexpr int kEmailField = 9;

int scoreOf(DoubleReason reason) {
  switch (reason) {
    case DoubleReason::telephone:
    case DoubleReason::email:
      return 4;
    case DoubleReason::name:
    case DoubleReason::nameAcross:
      return 3;
    case DoubleReason::nameDayForms:
      return 2;
  }
  return 0;
}

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The common Latin spellings of one Greek sound taken as one: "ph" and "f",
// "c" and "k", "ks" and "x", an initial "y" before a vowel and "gi", and a
// doubled letter and a single one.
std::string loose(std::string_view latin) {
  std::string s;
  for (char c : latin) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      s += static_cast<char>(std::tolower(u));
    } else if (!s.empty() && s.back() != ' ') {
      s += ' ';
    }
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    const bool wordStart = i == 0 || s[i - 1] == ' ';
    if (c == 'p' && next == 'h') {
      out += 'f';
      ++i;
    } else if (c == 'c' && next != 'h') {
      out += 'k';
    } else if (c == 'k' && next == 's') {
      out += 'x';
      ++i;
    } else if (c == 'y' && wordStart && isVowel(next)) {
      out += next == 'i' ? "g" : "gi";
    } else {
      out += c;
    }
  }
  std::string collapsed;
  for (char c : out) {
    if (collapsed.empty() || collapsed.back() != c || c == ' ') collapsed += c;
  }
  return collapsed;
}

// Capital Greek letters of code page 1253 (0xC1..0xD9) in ELOT 743, one by
// one; the pairs are handled in transliterate().
const char* elotLetter(unsigned char c) {
  static const char* kLetters[] = {"a", "v", "g", "d", "e",  "z",  "i", "th", "i",
                                   "k", "l", "m", "n", "x",  "o",  "p", "r",  "",
                                   "s", "t", "y", "f", "ch", "ps", "o"};
  if (c < 0xC1 || c > 0xD9) return nullptr;
  return kLetters[c - 0xC1];
}

// The letters after which ΑΥ, ΕΥ and ΗΥ sound as af, ef, if.
bool voicelessAfter(unsigned char c) {
  switch (c) {
    case 0xC8:  // Θ
    case 0xCA:  // Κ
    case 0xCE:  // Ξ
    case 0xD0:  // Π
    case 0xD3:  // Σ
    case 0xD4:  // Τ
    case 0xD6:  // Φ
    case 0xD7:  // Χ
    case 0xD8:  // Ψ
      return true;
    default:
      return false;
  }
}

bool greekLetter(unsigned char c) { return c >= 0xC1 && c <= 0xD9 && c != 0xD2; }

std::string utf8(std::string_view text) { return cp1253::toUtf8(text); }

// The first names' calendar in Latin letters: the loose key of every form
// of every name, to the name's place in the calendar.
const std::unordered_map<std::string, std::size_t>& latinNames() {
  static const std::unordered_map<std::string, std::size_t> names = [] {
    std::unordered_map<std::string, std::size_t> map;
    const auto all = namedays::allNames();
    for (std::size_t i = 0; i < all.size(); ++i) {
      std::string_view forms = all[i].forms;
      std::size_t start = 0;
      while (start < forms.size()) {
        std::size_t end = forms.find(' ', start);
        if (end == std::string_view::npos) end = forms.size();
        const cp1253::EncodeResult form = cp1253::fromUtf8(forms.substr(start, end - start));
        if (form.ok && !form.bytes.empty()) map.emplace(latinKey(form.bytes), i);
        start = end + 1;
      }
    }
    return map;
  }();
  return names;
}

// "#n" for a first name the calendar knows, in either alphabet (the whole
// field, else its first word); else its loose Latin key.
std::string firstNameIdentity(std::string_view first) {
  const auto all = namedays::allNames();
  if (const namedays::Name* name = namedays::findName(first)) {
    return "#" + std::to_string(name - all.data());
  }
  const std::string key = latinKey(first);
  const auto& latin = latinNames();
  auto found = latin.find(key);
  if (found == latin.end()) found = latin.find(key.substr(0, key.find(' ')));
  if (found != latin.end()) return "#" + std::to_string(found->second);
  return key;
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

std::string phoneKey(std::string_view number) {
  std::string digits;
  for (char c : number) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t plus = number.find('+');
  const bool international =
      plus != std::string_view::npos && number.find_first_not_of(" \t(") == plus;
  if (international) {
    if (digits.rfind("30", 0) == 0) {
      digits.erase(0, 2);
    } else {
      digits.insert(0, "+");
    }
  } else if (digits.rfind("0030", 0) == 0) {
    digits.erase(0, 4);
  } else if (digits.rfind("00", 0) == 0) {
    digits.replace(0, 2, "+");
  }
  // Too short to say anything about a person (an extension, a typo).
  const std::size_t count = digits.size() - (digits.rfind('+', 0) == 0 ? 1 : 0);
  return count >= 6 ? digits : std::string();
}

std::string emailKey(std::string_view address) {
  std::size_t begin = address.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  std::size_t end = address.find_last_not_of(" \t");
  std::string out;
  for (char c : address.substr(begin, end - begin + 1)) {
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out.find('@') == std::string::npos ? std::string() : out;
}

std::string transliterate(std::string_view folded) {
  std::string out;
  auto at = [&](std::size_t i) -> unsigned char {
    return i < folded.size() ? static_cast<unsigned char>(folded[i]) : 0;
  };
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const unsigned char c = at(i);
    const unsigned char next = at(i + 1);
    const bool wordStart = i == 0 || !greekLetter(at(i - 1));
    if ((c == 0xC1 || c == 0xC5 || c == 0xC7) && next == 0xD5) {  // ΑΥ ΕΥ ΗΥ
      out += c == 0xC1 ? 'a' : c == 0xC5 ? 'e' : 'i';
      out += (!greekLetter(at(i + 2)) || voicelessAfter(at(i + 2))) ? 'f' : 'v';
      ++i;
    } else if (c == 0xCF && next == 0xD5) {  // ΟΥ
      out += "ou";
      ++i;
    } else if (c == 0xC3 && (next == 0xC3 || next == 0xCA || next == 0xCE || next == 0xD7)) {
      // ΓΓ ng, ΓΚ gk, ΓΞ nx, ΓΧ nch
      out += next == 0xCA ? "g" : "n";
    } else if (c == 0xCC && next == 0xD0) {  // ΜΠ: b at a word's start, mp within
      out += wordStart ? "b" : "mp";
      ++i;
    } else if (const char* latin = elotLetter(c)) {
      out += latin;
    } else {
      out += static_cast<char>(std::tolower(c));
    }
  }
  return out;
}

std::string latinKey(std::string_view nameInCodePage) {
  return loose(transliterate(namedays::nameKey(nameInCodePage)));
}

std::vector<LikelyDouble> findLikelyDoubles(const Store& store,
                                            const std::vector<std::string>& notTheSame) {
  const int contacts = std::min(store.contactCount, kSlots);
  std::unordered_map<std::string, std::vector<int>> phones, emails, names;
  auto put = [](auto& buckets, const std::string& key, int slot) {
    if (key.empty()) return;
    std::vector<int>& bucket = buckets[key];
    if (bucket.empty() || bucket.back() != slot) bucket.push_back(slot);
  };
  // Names repeat across an address book: each text is keyed once.
  std::unordered_map<std::string_view, std::string> lastKeys, firstKeys;
  auto cached = [](auto& cache, std::string_view text, auto make) -> const std::string& {
    auto found = cache.find(text);
    if (found == cache.end()) found = cache.emplace(text, make(text)).first;
    return found->second;
  };
  for (int slot = 1; slot <= contacts; ++slot) {
    const RecordView c = store.contacts.view(slot);
    for (int field : kTelephoneFields) {
      if (!c[field].empty()) put(phones, phoneKey(c[field]), slot);
    }
    if (!c[kEmailField].empty()) put(emails, emailKey(c[kEmailField]), slot);
    if (!blank(c[1]) && !blank(c[2])) {
      put(names,
          cached(lastKeys, c[1], [](std::string_view t) { return latinKey(t); }) + "|" +
              cached(firstKeys, c[2], [](std::string_view t) { return firstNameIdentity(t); }),
          slot);
    }
  }

  std::map<std::pair<int, int>, LikelyDouble> pairs;
  auto addPairs = [&](const auto& buckets, auto reasonOf) {
    for (const auto& [key, slots] : buckets) {
      if (slots.size() < 2 || slots.size() > kLargestBucket) continue;
      for (std::size_t i = 0; i < slots.size(); ++i) {
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
          LikelyDouble& pair = pairs[{slots[i], slots[j]}];
          pair.first = slots[i];
          pair.second = slots[j];
          const DoubleReason reason = reasonOf(slots[i], slots[j]);
          if (std::find(pair.reasons.begin(), pair.reasons.end(), reason) == pair.reasons.end()) {
            pair.reasons.push_back(reason);
          }
        }
      }
    }
  };
  addPairs(phones, [](int, int) { return DoubleReason::telephone; });
  addPairs(emails, [](int, int) { return DoubleReason::email; });
  addPairs(names, [&](int a, int b) {
    const RecordView x = store.contacts.view(a);
    const RecordView y = store.contacts.view(b);
    if (namedays::nameKey(x[1]) == namedays::nameKey(y[1]) &&
        namedays::nameKey(x[2]) == namedays::nameKey(y[2])) {
      return DoubleReason::name;
    }
    if (latinKey(x[2]) == latinKey(y[2])) return DoubleReason::nameAcross;
    return DoubleReason::nameDayForms;
  });

  std::vector<LikelyDouble> out;
  for (auto& [slots, pair] : pairs) {
    if (!notTheSame.empty()) {
      const std::string key =
          notTheSameKey(store.contacts.view(pair.first), store.contacts.view(pair.second));
      if (std::find(notTheSame.begin(), notTheSame.end(), key) != notTheSame.end()) continue;
    }
    std::sort(pair.reasons.begin(), pair.reasons.end());
    for (DoubleReason reason : pair.reasons) pair.score += scoreOf(reason);
    out.push_back(std::move(pair));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const LikelyDouble& a, const LikelyDouble& b) { return a.score > b.score; });
  return out;
}

std::string describeReasons(const Store& store, const LikelyDouble& pair) {
  const RecordView a = store.contacts.view(pair.first);
  const RecordView b = store.contacts.view(pair.second);
  std::vector<std::string> parts;
  for (DoubleReason reason : pair.reasons) {
    switch (reason) {
      case DoubleReason::telephone:
        for (int x : kTelephoneFields) {
          const std::string key = phoneKey(a[x]);
          if (key.empty()) continue;
          bool shared = false;
          for (int y : kTelephoneFields) shared = shared || phoneKey(b[y]) == key;
          if (shared) {
            parts.push_back("the same telephone (" + utf8(a[x]) + ")");
            break;
          }
        }
        break;
      case DoubleReason::email:
        parts.push_back("the same e-mail (" + utf8(a[kEmailField]) + ")");
        break;
      case DoubleReason::name:
        parts.push_back("the same name");
        break;
      case DoubleReason::nameAcross:
        parts.push_back("the same name in Greek and Latin letters");
        break;
      case DoubleReason::nameDayForms:
        parts.push_back("the same last name, and \u00AB" + utf8(a[2]) + "\u00BB and \u00AB" +
                        utf8(b[2]) + "\u00BB are forms of one name");
        break;
    }
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

std::string notTheSameKey(const RecordView& a, const RecordView& b) {
  auto one = [](const RecordView& c) {
    return utf8(c[20]) + "\t" + utf8(c[1]) + "\t" + utf8(c[2]);
  };
  std::string x = one(a);
  std::string y = one(b);
  if (y < x) std::swap(x, y);
  return x + "\t|\t" + y;
}

std::string notTheSamePath(const std::string& dataPath) { return dataPath + ".notsame"; }

NotTheSameList readNotTheSame(const std::string& path) {
  NotTheSameList list;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno != ENOENT)
      list.problem = "Cannot read \"" + path + "\"; the pairs marked there stay.";
    return list;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) list.keys.push_back(line);
  }
  if (in.bad()) list.problem = "Cannot read \"" + path + "\"; the pairs marked there stay.";
  return list;
}

std::string addNotTheSame(const std::string& path, const std::string& key) {
  NotTheSameList list = readNotTheSame(path);
  if (!list.problem.empty()) return list.problem;
  if (std::find(list.keys.begin(), list.keys.end(), key) != list.keys.end()) return {};
  list.keys.push_back(key);
  std::string bytes;
  for (const std::string& k : list.keys) bytes += k + "\n";
  const Status written = writeFileAtomically(path, bytes);
  return written.ok() ? std::string() : written.message();
}

}  // namespace almanox
