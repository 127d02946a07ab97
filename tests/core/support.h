#pragma once

// Helpers the core tests share: a scratch directory per test, whole-file
// reads and writes, and the fixtures under tests/data. Everything touches
// real files, because the store's promises are about real files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "store/records.h"

namespace almanox::test {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "almanox-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed for " << pattern;
      return;
    }
    path_ = name.data();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // The names in the directory, sorted, so a stray temporary file shows.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string path_;
};

inline std::string fixturePath(const std::string& name) {
  return std::string(ALMANOX_TEST_DATA) + "/" + name;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

inline std::string readFixture(const std::string& name) { return readFile(fixturePath(name)); }

// Two tables of 5000 x 21 texts are several megabytes: never on the stack.
inline std::unique_ptr<Store> newStore() { return std::make_unique<Store>(); }

// Every field of every slot of both tables, and the two counts.
inline void expectSameTables(const Store& expected, const Store& actual) {
  EXPECT_EQ(expected.contactCount, actual.contactCount);
  EXPECT_EQ(expected.todoCount, actual.todoCount);
  int mismatches = 0;
  for (const auto& [tag, a, b] : {std::tuple{"contact", &expected.contacts, &actual.contacts},
                                  std::tuple{"to-do", &expected.todos, &actual.todos}}) {
    for (int slot = 1; slot <= kSlots && mismatches < 10; ++slot) {
      for (int field = 1; field <= kFields; ++field) {
        if (a->field(slot, field) != b->field(slot, field)) {
          ++mismatches;
          ADD_FAILURE() << tag << " slot " << slot << " field " << field << ": expected \""
                        << a->field(slot, field) << "\", got \"" << b->field(slot, field) << "\"";
        }
      }
    }
  }
}

}  // namespace almanox::test
