// Benchmarks of the record store at full tables: 5000 contacts with all 21
// fields filled (Greek text included, field 21 the right checksum) and 5000
// to-dos. The data file is written to a scratch directory under
// $ALMANOX_BENCH_DIR, or the system's temporary directory when that is not
// set; put it on the disk the organiser really saves to, since the writes
// sync and a memory-backed directory would make that free.
//
// After the table of results the program prints two ratios:
//   - loading and saving the data file against a plain read and synced write
//     of the same bytes, i.e. what parsing and formatting add to the I/O;
//   - the literal pairwise duplicate count against the store's hashed one.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "scripts/sample_data.h"
#include "store/atomic_file.h"
#include "store/consistency.h"
#include "store/datafile.h"
#include "store/name_order.h"
#include "store/records.h"

namespace {

using almanox::Store;

// ---------------------------------------------------------------------------
// Full tables, the same as the whole-process benchmarks use

std::unique_ptr<Store> fullStore() {
  auto store = std::make_unique<Store>();
  almanox::sample::fillFull(*store, almanox::kSlots, almanox::kSlots);
  return store;
}

const Store& sharedStore() {
  static const std::unique_ptr<Store> store = fullStore();
  return *store;
}

// ---------------------------------------------------------------------------
// Scratch directory with the data file written once

class Scratch {
 public:
  Scratch() {
    namespace fs = std::filesystem;
    const char* chosen = std::getenv("ALMANOX_BENCH_DIR");
    fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
    std::string pattern = (base / "almanox-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("bench: cannot create a scratch directory");
      std::abort();
    }
    dir_ = pattern;
    dataFile_ = (dir_ / "info.alx").string();
    bytes_ = almanox::dataFileBytes(sharedStore());
    if (!almanox::writeFileAtomically(dataFile_, bytes_).ok()) {
      std::fprintf(stderr, "bench: cannot write %s\n", dataFile_.c_str());
      std::abort();
    }
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  const std::string& dataFile() const { return dataFile_; }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::int64_t fileSize() const { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  std::filesystem::path dir_;
  std::string dataFile_;
  std::string bytes_;
};

Scratch& scratch() {
  static Scratch instance;
  return instance;
}

// The baseline I/O: the whole file into a string, and a string to a file
// with a sync before close, with no parsing, formatting or renaming.
bool plainRead(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[1 << 16];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return n == 0;
}

bool plainWrite(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  bool ok = left == 0 && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// ---------------------------------------------------------------------------
// The data file

// A cold load, as at start-up: fresh tables each time, built outside the
// timing.
void BM_LoadDataFile(benchmark::State& state) {
  const std::string& path = scratch().dataFile();
  std::unique_ptr<Store> store;
  for (auto _ : state) {
    state.PauseTiming();
    store = std::make_unique<Store>();
    state.ResumeTiming();
    almanox::LoadReport report = almanox::loadDataFile(path, *store);
    benchmark::DoNotOptimize(report);
  }
  if (store->contactCount != almanox::kSlots || store->todoCount != almanox::kSlots ||
      store->contacts.field(almanox::kSlots, 21) !=
          sharedStore().contacts.field(almanox::kSlots, 21)) {
    state.SkipWithError("the loaded tables differ from what was written");
  }
  state.SetBytesProcessed(state.iterations() * scratch().fileSize());
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save: temporary file, write, fsync, rename, fsync of the folder.
void BM_WriteDataFile(benchmark::State& state) {
  const Store& store = sharedStore();
  std::string path = scratch().path("written.alx");
  for (auto _ : state) {
    if (!almanox::writeDataFile(path, store).ok()) {
      state.SkipWithError("writeDataFile failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * scratch().fileSize());
}
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The formatting alone, without any I/O.
void BM_DataFileBytes(benchmark::State& state) {
  const Store& store = sharedStore();
  for (auto _ : state) {
    std::string bytes = almanox::dataFileBytes(store);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * scratch().fileSize());
}
BENCHMARK(BM_DataFileBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAndWrite(benchmark::State& state) {
  const std::string& source = scratch().dataFile();
  std::string target = scratch().path("saved.alx");
  std::unique_ptr<Store> store;
  for (auto _ : state) {
    state.PauseTiming();
    store = std::make_unique<Store>();
    state.ResumeTiming();
    almanox::loadDataFile(source, *store);
    if (!almanox::writeDataFile(target, *store).ok()) {
      state.SkipWithError("writeDataFile failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * scratch().fileSize());
}
BENCHMARK(BM_LoadAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainReadAndWrite(benchmark::State& state) {
  const std::string& source = scratch().dataFile();
  std::string target = scratch().path("copied.alx");
  std::string bytes;
  for (auto _ : state) {
    if (!plainRead(source, bytes) || !plainWrite(target, bytes)) {
      state.SkipWithError("plain read or write failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * scratch().fileSize());
}
BENCHMARK(BM_PlainReadAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------------------
// Table operations

// The worst order for the sort: all 5000 last names descending.
void BM_SortReversedNames(benchmark::State& state) {
  auto reversed = std::make_unique<Store>(sharedStore());
  for (int low = 1, high = almanox::kSlots; low < high; ++low, --high) {
    almanox::human saved = reversed->contacts.record(low);
    reversed->contacts.copySlot(low, high);
    reversed->contacts.setRecord(high, saved);
  }
  auto work = std::make_unique<Store>();
  for (auto _ : state) {
    state.PauseTiming();
    *work = *reversed;
    state.ResumeTiming();
    almanox::sortContacts(*work);
  }
  for (int slot = 1; slot < almanox::kSlots; ++slot) {
    // In the order the sort keeps: names without regard to case and accents.
    if (almanox::nameLess(work->contacts.field(slot + 1, 1), work->contacts.field(slot, 1))) {
      state.SkipWithError("the contacts did not end sorted");
      break;
    }
  }
}
BENCHMARK(BM_SortReversedNames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreSaveCheck(benchmark::State& state) {
  auto store = std::make_unique<Store>(sharedStore());
  bool passed = true;
  for (auto _ : state) {
    passed = almanox::preSaveCheck(*store) && passed;
  }
  if (!passed) state.SkipWithError("a checksum of the prepared tables did not match");
}
BENCHMARK(BM_PreSaveCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check as the tools view describes it, transcribed loop for loop: every
// holder of a shared value in fields 1..18 adds one.
long pairwiseDuplicateCount(const Store& store) {
  // The fields are read once, so that the loops below cost what comparing
  // costs, not what finding a field in the packed table costs.
  std::vector<almanox::RecordView> contacts(static_cast<std::size_t>(store.contactCount) + 1);
  for (int i = 1; i <= store.contactCount; ++i) {
    contacts[static_cast<std::size_t>(i)] = store.contacts.view(i);
  }
  auto field = [&](int slot, int f) { return contacts[static_cast<std::size_t>(slot)][f]; };
  long duplicates = 0;
  for (int i = 1; i <= store.contactCount; ++i) {
    for (int f = 1; f <= 18; ++f) {
      std::string_view v = field(i, f);
      int holders = 0;
      for (int j = 1; j <= store.contactCount; ++j) {
        if (field(j, f) == v && !v.empty() && v != "Memo1" && v != "http\\\\www.") {
          ++holders;
        }
      }
      if (holders > 1) ++duplicates;
    }
  }
  return duplicates;
}

void BM_DuplicateCount(benchmark::State& state) {
  const Store& store = sharedStore();
  long duplicates = 0;
  for (auto _ : state) {
    duplicates = almanox::duplicateCount(store);
    benchmark::DoNotOptimize(duplicates);
  }
  state.counters["duplicates"] = static_cast<double>(duplicates);
}
BENCHMARK(BM_DuplicateCount)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DuplicateCountPairwise(benchmark::State& state) {
  const Store& store = sharedStore();
  const long expected = almanox::duplicateCount(store);
  long duplicates = 0;
  for (auto _ : state) {
    duplicates = pairwiseDuplicateCount(store);
    benchmark::DoNotOptimize(duplicates);
  }
  state.counters["duplicates"] = static_cast<double>(duplicates);
  if (duplicates != expected) {
    std::string why = "pairwise count " + std::to_string(duplicates) + " differs from " +
                      std::to_string(expected) + " of duplicateCount";
    state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_DuplicateCountPairwise)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the duplicate count: fields 1..18 of every contact read once
// each, in one pass, and hashed, as any count of shared values must at least.
void BM_EachFieldOnce(benchmark::State& state) {
  const Store& store = sharedStore();
  std::size_t sum = 0;
  for (auto _ : state) {
    sum = 0;
    for (int slot = 1; slot <= store.contactCount; ++slot) {
      const almanox::RecordView record = store.contacts.view(slot);
      for (int f = 1; f <= 18; ++f) sum += std::hash<std::string_view>{}(record[f]);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EachFieldOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return almanox::bench::runWithRatios(
      argc, argv,
      {{"load+write / plain read+write", "BM_LoadAndWrite", "BM_PlainReadAndWrite"},
       {"duplicate count pairwise / hashed", "BM_DuplicateCountPairwise", "BM_DuplicateCount"},
       {"duplicate count hashed / each field read once", "BM_DuplicateCount", "BM_EachFieldOnce"}});
}
