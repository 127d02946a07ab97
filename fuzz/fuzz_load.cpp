// Feeds arbitrary bytes to the data-file loader and checks what must hold for
// any file, however damaged:
//   - both counts stay within 0..5000, and no used slot lies above its count;
//   - what was loaded, written out again, is well-formed and loads back to
//     the same tables with no line rejected, and with counts that name the
//     last used slots;
//   - read from a file in short pieces of a size the input chooses, it loads
//     exactly as from one buffer (same tables, same kept lines);
//   - read from a file whose read fails part-way, the tables end empty and
//     the store read-only;
//   - the input is taken as already in the saved form exactly when loading
//     it and saving the tables would write it unchanged.
// The file is a memfd reached through /proc/self/fd, so the read path costs
// no disk. A violation aborts, which libFuzzer records as a crash with its
// input.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "store/atomic_file.h"
#include "store/datafile.h"
#include "store/records.h"

namespace {

using almanox::kSlots;
using almanox::Store;
using almanox::Table;

void fail(const char* what) {
  std::fprintf(stderr, "fuzz_load: %s\n", what);
  std::abort();
}

// One Store per role lives for the whole run and is emptied before each
// input, as the program's start-up empties its tables before a load.
struct Reused {
  std::unique_ptr<Store> store;

  Store& fresh() {
    if (!store) {
      store = std::make_unique<Store>();
      return *store;
    }
    store->contacts.clear();
    store->todos.clear();
    almanox::clearSearchResults(*store);
    store->contactCount = 0;
    store->todoCount = 0;
    store->currentContact = 0;
    store->currentTodo = 0;
    store->problemMessage.clear();
    store->readOnlyReason.clear();
    return *store;
  }
};

// The highest slot of each table in data-file bytes as the writer produces
// them. The writer scans all 5000 slots, so this is the last used slot of
// each table without a second scan of the tables.
struct LastSlots {
  int contact = 0;
  int todo = 0;
};

LastSlots lastWrittenSlots(std::string_view bytes) {
  LastSlots last;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string_view::npos) fail("a written line without CR LF");
    std::string_view line = bytes.substr(pos, end - pos);
    if (line.size() < 11 || line[2] != '[' || line[10] != ']') fail("a malformed written line");
    int slot = std::atoi(std::string(line.substr(3, 5)).c_str());
    int field = std::atoi(std::string(line.substr(8, 2)).c_str());
    if (!Table::isSlot(slot) || field < 1 || field > almanox::kFields) fail("a written number");
    if (line.size() == 11) fail("an empty field was written");
    std::string_view tag = line.substr(0, 2);
    if (tag != "01" && tag != "02") fail("a written tag");
    if (tag == "01" && last.todo > 0) fail("a contact line after the to-do lines");
    int& highest = tag == "01" ? last.contact : last.todo;
    if (slot < highest) fail("written slots out of order");
    highest = slot;
    pos = end + 2;
  }
  return last;
}

void checkCounts(const Store& store, const LastSlots& last) {
  if (store.contactCount < 0 || store.contactCount > kSlots) fail("contact count out of range");
  if (store.todoCount < 0 || store.todoCount > kSlots) fail("to-do count out of range");
  if (last.contact > store.contactCount) fail("a used contact slot above the count");
  if (last.todo > store.todoCount) fail("a used to-do slot above the count");
}

bool sameSlots(const Table& a, const Table& b, int upTo) {
  for (int slot = 1; slot <= upTo; ++slot) {
    if (a.view(slot).fields != b.view(slot).fields) return false;
  }
  return true;
}

// The input as a file: one memfd for the whole run, rewritten per input.
const std::string& inputFile(std::string_view input) {
  static int fd = ::memfd_create("fuzz_load", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0) fail("memfd_create failed");
  if (::ftruncate(fd, 0) != 0) fail("ftruncate failed");
  std::size_t done = 0;
  while (done < input.size()) {
    ssize_t n = ::pwrite(fd, input.data() + done, input.size() - done, static_cast<off_t>(done));
    if (n <= 0) fail("pwrite failed");
    done += static_cast<std::size_t>(n);
  }
  return path;
}

// Reads at most `piece` bytes a call; fails with EIO once `failAt` bytes
// have been delivered (never when failAt is SIZE_MAX).
struct FaultyRead {
  std::size_t piece;
  std::size_t failAt;
  std::size_t delivered = 0;

  ssize_t operator()(int fd, void* buffer, std::size_t size) {
    if (delivered >= failAt) {
      errno = EIO;
      return -1;
    }
    std::size_t want = std::min({size, piece, failAt - delivered});
    ssize_t n = ::read(fd, buffer, want);
    if (n > 0) delivered += static_cast<std::size_t>(n);
    return n;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Reused loadedStore;
  static Reused reloadedStore;
  Store& loaded = loadedStore.fresh();
  Store& reloaded = reloadedStore.fresh();

  std::string_view input(reinterpret_cast<const char*>(data), size);
  almanox::LoadReport report = almanox::loadDataBytes(input, loaded);
  if (report.linesIgnored > report.linesRead) fail("more lines ignored than read");

  std::string written = almanox::dataFileBytes(loaded);
  LastSlots last = lastWrittenSlots(written);
  checkCounts(loaded, last);

  // Loading what was written must give back the same tables. Above the
  // loaded counts both stores are empty: the loaded one as just checked, the
  // reloaded one because no written line names a higher slot. So comparing up
  // to the counts compares everything, and equal tables write equal bytes.
  almanox::LoadReport again = almanox::loadDataBytes(written, reloaded);
  // Code page 1253 whose readable lines happen to be valid UTF-8 with Greek
  // words in it ("Ξ±Ξ²") reads back as UTF-8: refused whole, never damaged.
  if (again.outcome == almanox::LoadOutcome::otherEncoding) {
    if (almanox::guessEncoding(written).encoding == almanox::TextEncoding::cp1253) {
      fail("a written file was taken for another encoding");
    }
    return 0;
  }
  if (again.linesIgnored != 0) fail("a written line was rejected on reload");
  // Empty slots leave no line, so the reloaded counts are the last used slots.
  if (reloaded.contactCount != last.contact) fail("reloaded contact count");
  if (reloaded.todoCount != last.todo) fail("reloaded to-do count");
  if (!sameSlots(loaded.contacts, reloaded.contacts, loaded.contactCount)) {
    fail("contacts differ after write and load");
  }
  if (!sameSlots(loaded.todos, reloaded.todos, loaded.todoCount)) {
    fail("to-dos differ after write and load");
  }

  // The read path. The piece size comes from the input's last byte, so the
  // fuzzer can steer where lines are cut.
  static Reused piecesStore;
  static Reused faultStore;
  const std::string& path = inputFile(input);
  const std::size_t piece = size == 0 ? 1 : 1 + (data[size - 1] * 37u) % 512;
  Store& pieces = piecesStore.fresh();
  almanox::setReadCall(FaultyRead{piece, SIZE_MAX});
  almanox::LoadReport fromFile = almanox::loadDataFile(path, pieces);
  if (fromFile.outcome != report.outcome)
    fail("read in pieces, the outcome differs from one buffer's");
  if (fromFile.linesRead != report.linesRead || fromFile.linesIgnored != report.linesIgnored ||
      fromFile.linesReplaced != report.linesReplaced ||
      fromFile.ignoredLines != report.ignoredLines) {
    fail("read in pieces, the report differs from one buffer's");
  }
  if (pieces.contactCount != loaded.contactCount || pieces.todoCount != loaded.todoCount ||
      !sameSlots(pieces.contacts, loaded.contacts, loaded.contactCount) ||
      !sameSlots(pieces.todos, loaded.todos, loaded.todoCount)) {
    fail("read in pieces, the tables differ from one buffer's");
  }

  if (size > 0) {
    Store& faulty = faultStore.fresh();
    almanox::setReadCall(FaultyRead{piece, size / 2});
    almanox::LoadReport failed = almanox::loadDataFile(path, faulty);
    if (failed.outcome != almanox::LoadOutcome::unreadable) fail("a read error was not reported");
    if (faulty.contactCount != 0 || faulty.todoCount != 0 || !faulty.contacts.isEmpty(1) ||
        faulty.contacts.textBytes() != 0 || faulty.todos.textBytes() != 0) {
      fail("a failed read left the tables half-filled");
    }
    if (almanox::canWrite(faulty)) fail("a failed read left the store writable");
  }
  almanox::setReadCall({});

  // The save that writes a file back from its own bytes takes exactly the
  // files that loading, filling the checksums and saving would write
  // unchanged. (Last: the filling changes the loaded tables.)
  almanox::fillMissingChecksums(loaded);
  const bool savedUnchanged = report.loaded() && report.linesIgnored == 0 &&
                              report.linesReplaced == 0 && almanox::preSaveCheck(loaded) &&
                              almanox::dataFileBytes(loaded) == input;
  if (almanox::isAsWritten(input) != savedUnchanged) {
    fail(savedUnchanged ? "a file the save writes unchanged was not taken as written"
                        : "a file taken as written is not what the save writes");
  }
  // The one pass that also puts in the missing checksums writes, when it
  // writes, exactly what that save writes.
  std::string resaved;
  if (almanox::resavedBytes(input, resaved)) {
    const bool saves = report.loaded() && report.linesIgnored == 0 && report.linesReplaced == 0 &&
                       almanox::preSaveCheck(loaded);
    if (!saves || almanox::dataFileBytes(loaded) != resaved) {
      fail("the one-pass save wrote what loading and saving does not");
    }
  } else if (savedUnchanged) {
    fail("the one-pass save refused a file the save writes unchanged");
  }
  return 0;
}
