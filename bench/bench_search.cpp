// Benchmarks of the searches at full tables (5000 contacts with all 21
// fields filled, Greek text included, and 5000 to-dos), each next to a plain
// byte scan of the same texts: std::string_view::find of the raw pattern in
// every field the search reads, with no folding and no result rows. The
// ratios after the table say what folding, number conversion and building
// the 200 rows add to reading the texts at all.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "search/date_search.h"
#include "search/word_search.h"
#include "store/cp1253.h"
#include "store/records.h"

namespace {

using almanox::human;
using almanox::kFields;
using almanox::kSlots;
using almanox::RecordView;
using almanox::Store;

std::string cp(const char* utf8) {
  auto encoded = almanox::cp1253::fromUtf8(utf8);
  if (!encoded.ok) {
    std::fprintf(stderr, "bench: cannot encode %s: %s\n", utf8, encoded.message.c_str());
    std::abort();
  }
  return encoded.bytes;
}

std::vector<std::string> cpList(std::initializer_list<const char*> words) {
  std::vector<std::string> out;
  for (const char* w : words) out.push_back(cp(w));
  return out;
}

// ---------------------------------------------------------------------------
// Full tables

std::unique_ptr<Store> fullStore() {
  const auto lastNames =
      cpList({"Παπαδόπουλος", "Κωνσταντινίδου", "Γεωργίου", "Νικολαΐδης", "Δημητρίου", "Ιωάννου",
              "Αλεξανδράκη", "Βασιλείου", "Σταύρου", "Οικονόμου", "Anderson", "Fischer", "Rossi"});
  const auto firstNames = cpList({"Γιώργος", "Μαρία", "Κώστας", "Ελένη", "Νίκος", "Σοφία", "Άννα",
                                  "Δέσποινα", "Peter", "Julia"});
  const auto cities = cpList({"Αθήνα", "Θεσσαλονίκη", "Πάτρα", "Ηράκλειο", "Λάρισα", "Βόλος"});
  const auto streets = cpList({"Λεωφόρος Κηφισίας", "Ερμού", "Αγίου Δημητρίου", "Τσιμισκή"});
  const auto companies = cpList({"Ελληνικά Πετρέλαια Α.Ε.", "Τράπεζα Πειραιώς",
                                 "Northwind Trading Ltd", "Λογιστικό Γραφείο Σταύρου"});
  const auto positions = cpList({"Λογιστής", "Μηχανικός", "Ιατρός", "Προγραμματιστής"});
  const auto notes = cpList({"Προτιμά επικοινωνία το απόγευμα, μετά τις 17:00.",
                             "Call before visiting; the office moved.", "Αλλεργία στα φιστίκια!"});
  const auto todoTexts = cpList({"Πληρωμή λογαριασμού ρεύματος", "Ραντεβού στον οδοντίατρο",
                                 "Συνάντηση με τον λογιστή", "Send the signed contract back"});
  const std::vector<std::string> types = {"Reminder", "Meeting",  "Payment",
                                          "Call",     "Deadline", "Other"};

  std::mt19937 rng(1253u);
  auto number = [&](int low, int high) { return low + static_cast<int>(rng() % (high - low + 1)); };
  auto pick = [&](const std::vector<std::string>& from) -> const std::string& {
    return from[rng() % from.size()];
  };
  auto digits = [&](std::string prefix, int count) {
    for (int i = 0; i < count; ++i) prefix += static_cast<char>('0' + rng() % 10);
    return prefix;
  };
  auto stamp = [&] {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", number(1, 28), number(1, 12),
                  number(2005, 2024), number(0, 23), number(0, 59), number(0, 59));
    return std::string(text);
  };

  auto store = std::make_unique<Store>();
  for (int slot = 1; slot <= kSlots; ++slot) {
    human c;
    c[1] = pick(lastNames);
    c[2] = pick(firstNames);
    c[3] = pick(streets) + " " + std::to_string(number(1, 250));
    c[4] = pick(cities);
    c[5] = digits("1", 4);
    c[6] = digits("210", 7);
    c[7] = digits("210", 7);
    c[8] = digits("69", 8);
    c[9] = "contact" + std::to_string(slot) + "@example.gr";
    c[10] = std::to_string(number(1, 28));
    c[11] = std::to_string(number(1, 12));
    c[12] = std::to_string(number(1940, 2010));
    c[13] = std::to_string(number(1, 28));
    c[14] = std::to_string(number(1, 12));
    c[15] = pick(companies);
    c[16] = pick(positions);
    c[17] = digits("210", 7);
    c[18] = "http://www.example" + std::to_string(slot) + ".gr";
    c[19] = almanox::escapeNotes(pick(notes) + "\r\n" + pick(notes));
    c[20] = stamp();
    c[21] = almanox::recordChecksum(c);
    store->contacts.setRecord(slot, c);

    human t;
    t[1] = std::to_string(number(1, 28));
    t[2] = std::to_string(number(1, 12));
    t[3] = std::to_string(number(2020, 2026));
    t[4] = std::to_string(number(8, 20));
    t[5] = std::to_string(number(0, 11) * 5);
    t[6] = pick(types);
    t[7] = pick(todoTexts);
    t[8] = pick(firstNames) + " " + pick(lastNames);
    t[9] = number(1, 3) == 1 ? "YES" : "NO";
    t[20] = stamp();
    store->todos.setRecord(slot, t);
  }
  store->contactCount = kSlots;
  store->todoCount = kSlots;
  return store;
}

Store& sharedStore() {
  static const std::unique_ptr<Store> store = fullStore();
  return *store;
}

const almanox::Date kToday{2026, 3, 14};

// ---------------------------------------------------------------------------
// The plain scans

// Every field of every slot up to the counts, as the word search reads them;
// returns the number of records holding `pattern` byte for byte.
int plainScanAllFields(const Store& store, std::string_view pattern) {
  int records = 0;
  for (const almanox::Table* table : {&store.contacts, &store.todos}) {
    const int count = table == &store.contacts ? store.contactCount : store.todoCount;
    for (int slot = 1; slot <= count; ++slot) {
      const RecordView record = table->view(slot);
      for (std::string_view field : record.fields) {
        if (field.find(pattern) != std::string_view::npos) {
          ++records;
          break;
        }
      }
    }
  }
  return records;
}

// The day and month fields the date search reads, scanned for a byte they
// never hold.
int plainScanDateFields(const Store& store) {
  int hits = 0;
  for (int slot = 1; slot <= store.contactCount; ++slot) {
    const RecordView c = store.contacts.view(slot);
    for (int f : {10, 11, 13, 14}) hits += c[f].find('/') != std::string_view::npos;
  }
  for (int slot = 1; slot <= store.todoCount; ++slot) {
    const RecordView t = store.todos.view(slot);
    for (int f : {1, 2}) hits += t[f].find('/') != std::string_view::npos;
  }
  return hits;
}

// The floor of the word search: the same texts laid end to end, already
// folded, in one string, searched with one std::string_view::find per hit.
// No fold at search time, no records, no rows: what the fastest search of
// these bytes could do.
const std::string& textsEndToEnd() {
  static const std::string all = [] {
    const Store& store = sharedStore();
    std::string out;
    out.reserve(store.contacts.textBytes() + store.todos.textBytes() + 2 * kSlots * kFields);
    for (const almanox::Table* table : {&store.contacts, &store.todos}) {
      const int count = table == &store.contacts ? store.contactCount : store.todoCount;
      for (int slot = 1; slot <= count; ++slot) {
        for (std::string_view field : table->view(slot).fields) {
          out += almanox::fold(field);
          out += '\n';
        }
      }
    }
    return out;
  }();
  return all;
}

int floorSearch(std::string_view all, std::string_view foldedNeedle) {
  int hits = 0;
  for (std::size_t at = all.find(foldedNeedle); at != std::string_view::npos;
       at = all.find(foldedNeedle, at + foldedNeedle.size())) {
    ++hits;
  }
  return hits;
}

// ---------------------------------------------------------------------------
// Benchmarks

// A word found nowhere: every byte of every field is read.
const char* const kAbsent = "ξυλουργός";
// A first name in one record out of ten, typed without accents; the plain
// scan looks for its spelling in the data.
const char* const kCommonTyped = "γιωργος";
const char* const kCommonStored = "Γιώργος";

void BM_WordSearchAbsent(benchmark::State& state) {
  Store& store = sharedStore();
  const std::string text = cp(kAbsent);
  for (auto _ : state) {
    almanox::wordSearch(store, text);
    benchmark::DoNotOptimize(store.resultCount);
  }
  if (store.resultsFound != 0) state.SkipWithError("the absent word was found");
}
BENCHMARK(BM_WordSearchAbsent)->Unit(benchmark::kMillisecond);

void BM_PlainScanAbsent(benchmark::State& state) {
  const Store& store = sharedStore();
  const std::string pattern = cp(kAbsent);
  int records = 0;
  for (auto _ : state) {
    records = plainScanAllFields(store, pattern);
    benchmark::DoNotOptimize(records);
  }
  if (records != 0) state.SkipWithError("the absent word was found");
}
BENCHMARK(BM_PlainScanAbsent)->Unit(benchmark::kMillisecond);

void BM_WordSearchCommon(benchmark::State& state) {
  Store& store = sharedStore();
  const std::string text = cp(kCommonTyped);
  for (auto _ : state) {
    almanox::wordSearch(store, text);
    benchmark::DoNotOptimize(store.resultCount);
  }
  state.counters["found"] = store.resultsFound;
  // The data holds the name only as "Γιώργος", so both find the same records.
  if (store.resultsFound != plainScanAllFields(store, cp(kCommonStored))) {
    state.SkipWithError("the word search and the plain scan found different records");
  }
}
BENCHMARK(BM_WordSearchCommon)->Unit(benchmark::kMillisecond);

void BM_PlainScanCommon(benchmark::State& state) {
  const Store& store = sharedStore();
  const std::string pattern = cp(kCommonStored);
  int records = 0;
  for (auto _ : state) {
    records = plainScanAllFields(store, pattern);
    benchmark::DoNotOptimize(records);
  }
  state.counters["found"] = records;
}
BENCHMARK(BM_PlainScanCommon)->Unit(benchmark::kMillisecond);

void BM_FloorEndToEndAbsent(benchmark::State& state) {
  const std::string& all = textsEndToEnd();
  const std::string needle = almanox::fold(cp(kAbsent));
  int hits = 0;
  for (auto _ : state) {
    hits = floorSearch(all, needle);
    benchmark::DoNotOptimize(hits);
  }
  if (hits != 0) state.SkipWithError("the absent word was found");
}
BENCHMARK(BM_FloorEndToEndAbsent)->Unit(benchmark::kMillisecond);

void BM_FloorEndToEndCommon(benchmark::State& state) {
  const std::string& all = textsEndToEnd();
  const std::string needle = almanox::fold(cp(kCommonTyped));
  int hits = 0;
  for (auto _ : state) {
    hits = floorSearch(all, needle);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["found"] = hits;
  if (hits == 0) state.SkipWithError("the common name was not found");
}
BENCHMARK(BM_FloorEndToEndCommon)->Unit(benchmark::kMillisecond);

// Four days either side, as the around button searches at start.
void BM_DateSearchAround4(benchmark::State& state) {
  Store& store = sharedStore();
  for (auto _ : state) {
    almanox::dateSearch(store, kToday, 4, 4);
    benchmark::DoNotOptimize(store.resultCount);
  }
  state.counters["found"] = store.resultsFound;
  if (store.resultCount == 0) state.SkipWithError("the date search found nothing");
}
BENCHMARK(BM_DateSearchAround4)->Unit(benchmark::kMicrosecond);

void BM_PlainScanDateFields(benchmark::State& state) {
  const Store& store = sharedStore();
  int hits = 0;
  for (auto _ : state) {
    hits = plainScanDateFields(store);
    benchmark::DoNotOptimize(hits);
  }
  if (hits != 0) state.SkipWithError("a date field holds a slash");
}
BENCHMARK(BM_PlainScanDateFields)->Unit(benchmark::kMicrosecond);

void BM_OverdueSearch(benchmark::State& state) {
  Store& store = sharedStore();
  for (auto _ : state) {
    almanox::overdueSearch(store, kToday);
    benchmark::DoNotOptimize(store.resultCount);
  }
  state.counters["found"] = store.resultsFound;
}
BENCHMARK(BM_OverdueSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return almanox::bench::runWithRatios(
      argc, argv,
      {{"word search, word found nowhere / plain byte scan", "BM_WordSearchAbsent",
        "BM_PlainScanAbsent"},
       {"word search, common name / plain byte scan", "BM_WordSearchCommon", "BM_PlainScanCommon"},
       {"word search, word found nowhere / one search of the texts end to end",
        "BM_WordSearchAbsent", "BM_FloorEndToEndAbsent"},
       {"word search, common name / one search of the texts end to end", "BM_WordSearchCommon",
        "BM_FloorEndToEndCommon"},
       {"date search around 4 days / plain byte scan of the date fields", "BM_DateSearchAround4",
        "BM_PlainScanDateFields"}});
}
