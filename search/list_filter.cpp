#include "search/list_filter.h"

#include "search/word_search.h"

namespace almanox {

std::vector<std::string> filterWords(std::string_view typed) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < typed.size()) {
    while (at < typed.size() && (typed[at] == ' ' || typed[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < typed.size() && typed[end] != ' ' && typed[end] != '\t') ++end;
    if (end > at) words.push_back(fold(typed.substr(at, end - at)));
    at = end;
  }
  return words;
}

bool holdsEveryWord(std::string_view foldedText, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (foldedText.find(word) == std::string_view::npos) return false;
  }
  return true;
}

namespace {

std::string foldedFields(const Table& table, int slot, std::initializer_list<int> fields) {
  std::string text;
  if (!Table::isSlot(slot)) return text;
  for (int field : fields) {
    text += fold(table.field(slot, field));
    text += '\n';
  }
  return text;
}

}  // namespace

std::string contactFilterText(const Table& contacts, int slot) {
  return foldedFields(contacts, slot, {1, 2, 4, 6, 7, 8, 9, 15, 16, 17, 19});
}

std::string todoFilterText(const Table& todos, int slot) {
  return foldedFields(todos, slot, {6, 7, 8});
}

}  // namespace almanox
