// Undo and redo of saved changes: after an undo the data file is byte for
// byte what it was before the change, on real files, whatever mix of edits,
// deletes, imports and sorts came before; a file someone else changed is
// never written over.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "store/datafile.h"
#include "store/records.h"
#include "store/undo_journal.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(ByteChange, KeepsOnlyTheDifferingMiddleAndRebuildsBothSides) {
  const struct {
    const char* before;
    const char* after;
    std::size_t prefix, suffix;
  } cases[] = {
      {"", "", 0, 0},          {"", "abc", 0, 0},
      {"abc", "", 0, 0},       {"abc", "abc", 3, 0},
      {"aa", "aaa", 2, 0},     {"aaa", "aa", 2, 0},
      {"xay", "xby", 1, 1},    {"head tail", "head X tail", 5, 4},
      {"abcabc", "abc", 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    ByteChange change = byteChange(c.before, c.after);
    EXPECT_EQ(change.prefix, c.prefix);
    EXPECT_EQ(change.suffix, c.suffix);
    EXPECT_EQ(laterBytes(change, c.before), c.after);
    EXPECT_EQ(earlierBytes(change, c.after), c.before);
  }
}

// A table of `n` contacts and a few to-dos, as a large address book has.
void fill(Store& store, int contacts, int todos) {
  for (int slot = 1; slot <= contacts; ++slot) {
    store.contacts.setField(slot, 1, "Last" + std::to_string(100000 + slot));
    store.contacts.setField(slot, 2, "First");
    store.contacts.setField(slot, 8, "69" + std::to_string(10000000 + slot));
    store.contacts.setField(slot, 19, "notes of some length to make the file big");
  }
  store.contactCount = contacts;
  for (int slot = 1; slot <= todos; ++slot) {
    store.todos.setField(slot, 1, std::to_string(slot % 28 + 1));
    store.todos.setField(slot, 7, "Task " + std::to_string(slot));
  }
  store.todoCount = todos;
  fillMissingChecksums(store);
}

TEST(UndoJournal, OneContactEditInALargeFileCostsLittle) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  auto store = newStore();
  fill(*store, 5000, 100);
  ASSERT_TRUE(saveData(*store, path).ok());
  const std::string before = readFile(path);
  ASSERT_GT(before.size(), 400000u);

  UndoJournal journal;
  journal.startFrom(path);
  store->contacts.setField(2500, 2, "Changed");
  store->contacts.setField(2500, 21, recordChecksum(store->contacts, 2500));
  ASSERT_TRUE(saveData(*store, path).ok());
  journal.record("Save Last102500 Changed", path);
  EXPECT_LT(journal.keptBytes(), 1000u);
  EXPECT_EQ(journal.undoLabel(), "Save Last102500 Changed");

  UndoResult undone = journal.undo(path);
  ASSERT_TRUE(undone.ok()) << undone.message;
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(undone.bytes, before);
  EXPECT_EQ(journal.redoLabel(), "Save Last102500 Changed");
}

TEST(UndoJournal, AFileChangedElsewhereIsNotWrittenAndEndsTheHistory) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, "01[    1 1]Doe\r\n");
  UndoJournal journal;
  journal.startFrom(path);
  writeFile(path, "01[    1 1]Doe\r\n01[    1 2]Jane\r\n");
  journal.record("Save Doe Jane", path);
  ASSERT_TRUE(journal.canUndo());

  const std::string theirs = "01[    1 1]Other\r\n";
  writeFile(path, theirs);
  UndoResult result = journal.undo(path);
  EXPECT_EQ(result.outcome, UndoOutcome::changed);
  EXPECT_EQ(readFile(path), theirs);
  EXPECT_TRUE(journal.ended());
  EXPECT_FALSE(journal.canRedo());
  UndoResult again = journal.undo(path);
  EXPECT_EQ(again.outcome, UndoOutcome::ended);
  EXPECT_NE(again.message.find("changed by another program"), std::string::npos);
  EXPECT_EQ(readFile(path), theirs);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});

  // A sync or a reload ends it the same way, with its own reason.
  journal.startFrom(path);
  journal.end("the data file was synced");
  EXPECT_EQ(journal.undo(path).message, "the data file was synced");
}

TEST(UndoJournal, TheFirstSaveOfANewFileIsUndoneToNoFile) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  UndoJournal journal;
  journal.startFrom(path);
  writeFile(path, "01[    1 1]Doe\r\n");
  journal.record("Save Doe", path);
  ASSERT_TRUE(journal.undo(path).ok());
  EXPECT_FALSE(std::filesystem::exists(path));
  UndoResult redone = journal.redo(path);
  ASSERT_TRUE(redone.ok());
  EXPECT_EQ(readFile(path), "01[    1 1]Doe\r\n");
}

TEST(UndoJournal, AFailedWriteChangesNothingAndKeepsTheStep) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, "01[    1 1]Doe\r\n");
  UndoJournal journal;
  journal.startFrom(path);
  writeFile(path, "01[    1 1]Roe\r\n");
  journal.record("Save Roe", path);
  ::chmod(path.c_str(), 0444);  // refused as read-only, also as root
  UndoResult result = journal.undo(path);
  EXPECT_EQ(result.outcome, UndoOutcome::failed);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(readFile(path), "01[    1 1]Roe\r\n");
  ::chmod(path.c_str(), 0644);
  ASSERT_TRUE(journal.undo(path).ok());
  EXPECT_EQ(readFile(path), "01[    1 1]Doe\r\n");
}

TEST(UndoJournal, KeepsAtLeastFiftyChangesEvenWhenLarge) {
  UndoJournal journal;
  journal.start("");
  std::string bytes;
  for (int i = 0; i < 120; ++i) {
    // Each change rewrites the whole 1 MB, so the byte budget binds.
    bytes.assign(std::size_t{1} << 20, static_cast<char>('a' + i % 26));
    journal.recordBytes("Import " + std::to_string(i), bytes);
  }
  EXPECT_GE(journal.steps(), UndoJournal::kMinSteps);
  EXPECT_EQ(journal.undoLabel(), "Import 119");
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, bytes);
  for (std::size_t i = 0; i < UndoJournal::kMinSteps; ++i) {
    ASSERT_TRUE(journal.undo(path).ok()) << i;
  }
  EXPECT_EQ(readFile(path),
            std::string(std::size_t{1} << 20, static_cast<char>('a' + (119 - 50) % 26)));
}

// The random walk: a model keeps every state the file went through; after
// each step (an edit, a new entry, a delete, an import, a sort, an undo, a
// redo) the file on disk must be the model's present state byte for byte,
// and the tables loaded from it must be the tables that wrote it.
class Walk {
 public:
  explicit Walk(unsigned seed) : random_(seed), path_(dir_.file("info.alx")) {
    fill(*store_, 30, 10);
    EXPECT_TRUE(saveData(*store_, path_).ok());
    states_.push_back(readFile(path_));
    journal_.startFrom(path_);
  }

  void step() {
    switch (pick(9)) {
      case 0:
        edit();
        break;
      case 1:
        added();
        break;
      case 2:
        deleted();
        break;
      case 3:
        imported();
        break;
      case 4:
        sorted();
        break;
      case 5:
        todo();
        break;
      case 6:
      case 7:
        undo();
        break;
      default:
        redo();
        break;
    }
    ASSERT_EQ(readFile(path_), states_[present_]) << "after step " << steps_;
    ASSERT_EQ(dataFileBytes(*store_), states_[present_]);
    ++steps_;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::string word() {
    static const char* words[] = {"Doe", "Jane", "\xc1\xed\xed\xe1", "x", "", "Smith"};
    return words[pick(6)];
  }

  void saved(const std::string& label) {
    fillMissingChecksums(*store_);
    ASSERT_TRUE(saveData(*store_, path_).ok());
    const std::string bytes = readFile(path_);
    journal_.record(label, path_);
    if (bytes == states_[present_]) return;  // nothing changed, nothing recorded
    states_.resize(present_ + 1);
    states_.push_back(bytes);
    ++present_;
  }
  void edit() {
    if (store_->contactCount == 0) return added();
    const int slot = 1 + pick(store_->contactCount);
    store_->contacts.setField(slot, 1 + pick(19), word());
    store_->contacts.setField(slot, 21, "");
    saved("Save");
  }
  void added() {
    const int slot = store_->contacts.firstEmptySlot();
    store_->contacts.setField(slot, 1, "New" + std::to_string(steps_));
    if (slot > store_->contactCount) store_->contactCount = slot;
    sortContacts(*store_);
    saved("New");
  }
  void deleted() {
    if (store_->contactCount == 0) return;
    store_->currentContact = 1 + pick(store_->contactCount);
    deleteCurrentContact(*store_);
    saved("Delete");
  }
  void imported() {
    const int many = 1 + pick(20);
    for (int i = 0; i < many; ++i) {
      const int slot = store_->contacts.firstEmptySlot();
      store_->contacts.setField(slot, 1, word() + "Imp" + std::to_string(i));
      store_->contacts.setField(slot, 7, "210" + std::to_string(pick(1000000)));
      if (slot > store_->contactCount) store_->contactCount = slot;
    }
    sortContacts(*store_);
    saved("Import");
  }
  void sorted() {
    sortContacts(*store_);
    saved("Sort");
  }
  void todo() {
    if (store_->todoCount > 0 && pick(2) == 0) {
      store_->currentTodo = 1 + pick(store_->todoCount);
      deleteCurrentTodo(*store_);
    } else {
      const int slot = store_->todoCount + 1;
      store_->todos.setField(slot, 7, word() + "todo");
      store_->todoCount = slot;
    }
    saved("To-do");
  }
  void reload(const UndoResult& result) {
    ASSERT_TRUE(result.ok()) << result.message;
    // As the window does: the tables are read again from the bytes written.
    store_ = newStore();
    loadDataBytes(result.bytes, *store_);
    fillMissingChecksums(*store_);
  }
  void undo() {
    const bool could = journal_.canUndo();
    UndoResult result = journal_.undo(path_);
    ASSERT_EQ(could, present_ > 0);
    if (!could) {
      EXPECT_EQ(result.outcome, UndoOutcome::nothing);
      return;
    }
    reload(result);
    --present_;
  }
  void redo() {
    const bool could = journal_.canRedo();
    ASSERT_EQ(could, present_ + 1 < states_.size());
    UndoResult result = journal_.redo(path_);
    if (!could) {
      EXPECT_EQ(result.outcome, UndoOutcome::nothing);
      return;
    }
    reload(result);
    ++present_;
  }

  std::mt19937 random_;
  TempDir dir_;
  std::string path_;
  std::unique_ptr<Store> store_ = newStore();
  UndoJournal journal_;
  std::vector<std::string> states_;
  std::size_t present_ = 0;
  int steps_ = 0;
};

TEST(UndoJournal, RandomEditsUndoneAndRedoneLeaveTheFileAsItWas) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Walk walk(seed);
    for (int i = 0; i < 120; ++i) {
      walk.step();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace almanox
