#include "cli/cli.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_help.h"
#include "cli/month_text.h"
#include "contacts/contact_grid_text.h"
#include "contacts/transfer.h"
#include "contacts/vcard_stream.h"
#include "lang/easter.h"
#include "lang/namedays.h"
#include "online/dav_settings.h"
#include "online/sync_module.h"
#include "search/date_search.h"
#include "search/doubles.h"
#include "search/nameday_search.h"
#include "search/search_results.h"
#include "search/word_search.h"
#include "store/atomic_file.h"
#include "store/consistency.h"
#include "store/contact_merge.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/export.h"
#include "store/lock.h"
#include "store/open_data_file.h"
#include "tasks/ical.h"
#include "tasks/ical_import.h"

extern char** environ;

namespace almanox::cli {
namespace {

// How long a writing command waits for the window (or another command) to
// let go of the data file: long enough for another command to finish.
constexpr int kLockWaitMilliseconds = 2000;

struct Options {
  std::string file = kDataFileName;
  Date today;
  std::string command;
  std::vector<std::string> arguments;
  bool yes = false;               // import-vcard, import-ics and merge --yes
  bool withDays = false;          // import-ics --with-days
  bool rfc4180 = false;           // export-csv --rfc4180
  std::optional<MergeSide> keep;  // merge --keep-first | --keep-second
  // The data file as opened for the command, which a command that saves
  // saves through.
  OpenDataFile* open = nullptr;
};

int usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << "almanox-cli: " << problem << "\n";
  err << helpText();
  return kUsage;
}

// A file named `name` in the folder of the data file, so that the copies of
// "--file elsewhere/info.alx" land beside it and not in the working directory.
std::string besideDataFile(const std::string& dataPath, const std::string& name) {
  auto cut = dataPath.find_last_of('/');
  return cut == std::string::npos ? name : dataPath.substr(0, cut + 1) + name;
}

std::string directoryOfDataFile(const std::string& dataPath) {
  auto cut = dataPath.find_last_of('/');
  if (cut == std::string::npos) return std::string();
  return cut == 0 ? "/" : dataPath.substr(0, cut);
}

int failed(std::ostream& err, const std::string& message) {
  err << "almanox-cli: " << message << "\n";
  return kFailed;
}

// Loads the data file as the program does at start-up: fresh tables, the
// file, then the checksums that are missing. A file that is not there or
// cannot be read stops every command before anything is written: there is
// nothing to report on, and a save or a copy would stand for data that was
// never read. Damaged lines are reported, not fatal: the rest of the file is
// still the user's data. A command that writes the data file first keeps
// the damaged lines beside it.
bool folderExists(const std::string& file) {
  const std::size_t cut = file.find_last_of('/');
  const std::string folder = cut == std::string::npos ? "." : file.substr(0, cut + 1);
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0;
}

// A data file that is there but is no regular file (a folder, a pipe, a
// device, or a link to one) is never written: the load refuses it and says
// what it is. Its lock would sit beside whatever it leads to (/dev, say).
bool notARegularFile(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool load(const Options& options, bool writes, bool savesDataFile, OpenDataFile& file,
          std::ostream& err) {
  OpenPolicy policy;
  policy.clearsTemporaryFiles = writes;
  policy.keepsUnreadLines = savesDataFile;
  const OpenReport opened = file.open(policy, std::time(nullptr));
  const LoadReport& report = opened.report;
  switch (report.outcome) {
    case LoadOutcome::loaded:
      break;
    case LoadOutcome::missing:
      // Contacts brought in from elsewhere are how a first use may begin.
      if (options.command == "import-vcard" || options.command == "import-ics") return true;
      failed(err, "no data file there: \"" + options.file + "\" does not exist");
      return false;
    case LoadOutcome::unreadable:
      failed(err, report.problem + " Nothing was written.");
      return false;
    case LoadOutcome::otherEncoding:
      // Said as it is: the command-line never converts. The program offers
      // to, keeping the original.
      failed(err, report.problem);
      return false;
  }
  if (!opened.keepingFailed.ok()) {
    failed(err, opened.keepingFailed.message());
    return false;
  }
  if (opened.hasUnreadLines()) {
    if (savesDataFile) {
      err << "almanox-cli: warning: " << unreadLinesMessage(options.file, report) << "\n";
    } else {
      err << "almanox-cli: warning: " << options.file << ":";
      if (report.linesIgnored > 0) {
        err << " " << report.linesIgnored
            << (report.linesIgnored == 1 ? " line could not be read and was skipped"
                                         : " lines could not be read and were skipped")
            << " (first: line " << report.firstIgnoredLine << ")";
      }
      if (report.linesReplaced > 0) {
        err << (report.linesIgnored > 0 ? ";" : "") << " " << report.linesReplaced
            << (report.linesReplaced == 1 ? " line was replaced by a later line for its field"
                                          : " lines were replaced by later lines for their fields");
      }
      err << "\n";
    }
  }
  file.fillChecksums();
  goToFirstContact(file.store());
  return true;
}

int commandStats(const Options&, Store& store, std::ostream& out, std::ostream&) {
  out << "contacts: " << store.contactCount << "\n"
      << "todos: " << store.todoCount << "\n";
  return kOk;
}

int commandSave(const Options& options, Store&, std::ostream&, std::ostream& err) {
  const SaveReport saved = options.open->save();
  if (saved.changedElsewhere) return failed(err, options.open->changedElsewhereMessage());
  const SaveResult& result = saved.result;
  switch (result.outcome) {
    case SaveOutcome::saved:
      if (!result.notice.empty()) err << "almanox-cli: warning: " << result.notice << "\n";
      return kOk;
    case SaveOutcome::checksumProblem:
      err << cp1253::toUtf8(result.message) << "\n";
      return kFailed;
    case SaveOutcome::writeFailed:
    case SaveOutcome::readOnly:
      return failed(err, result.message);
  }
  return kFailed;
}

int commandCheck(const Options&, Store& store, std::ostream& out, std::ostream&) {
  out << duplicateCount(store) << "\n";
  return kOk;
}

std::string targetOf(const Options& options, const char* defaultName) {
  return options.arguments.empty() ? besideDataFile(options.file, defaultName)
                                   : options.arguments[0];
}

// "N contacts written to PATH" on standard output, so that a script knows
// where the copy went.
int reportWritten(std::ostream& out, int count, const char* what, const std::string& target) {
  out << count << " " << what << " written to " << target << "\n";
  return kOk;
}

int commandExport(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  if (options.rfc4180) {
    std::string target = targetOf(options, kContactsCsvFileName);
    int written = 0;
    Status status = notTheDataFile(target, options.file);
    if (status.ok()) status = exportContactsCsv(store, target, &written);
    if (!status.ok()) return failed(err, status.message());
    return reportWritten(out, written, written == 1 ? "contact" : "contacts", target);
  }
  std::string target = targetOf(options, kCsvFileName);
  Status status = notTheDataFile(target, options.file);
  // An export killed half-way leaves its temporary file beside the export,
  // which need not be the data file's folder.
  // (Not through a link the export itself would refuse.)
  std::string resolved;
  if (status.ok() && resolveCopyPath(target, resolved).ok()) {
    removeStaleTemporaryFiles(target, std::time(nullptr));
  }
  if (status.ok()) status = exportCsv(store, target);
  if (!status.ok()) return failed(err, status.message());
  return kOk;
}

int commandExportVcard(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  std::string target = targetOf(options, kVcardFileName);
  int written = 0;
  Status status = notTheDataFile(target, options.file);
  if (status.ok()) status = exportVcard(store, target, &written);
  if (!status.ok()) return failed(err, status.message());
  return reportWritten(out, written, written == 1 ? "contact" : "contacts", target);
}

int commandExportIcs(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  std::string target = targetOf(options, kIcsFileName);
  int written = 0;
  Status status = notTheDataFile(target, options.file);
  if (status.ok()) status = exportIcs(store, target, std::time(nullptr), &written);
  if (!status.ok()) return failed(err, status.message());
  const int result = reportWritten(out, written, written == 1 ? "to-do" : "to-dos", target);
  // Said, so that nobody takes the file for the whole of the table's dates.
  const std::vector<std::string> undated = ical::undatedTodos(store);
  if (!undated.empty()) {
    out << undated.size() << (undated.size() == 1 ? " to-do" : " to-dos")
        << " went out without a date (the day, month and year make none):\n";
    for (const std::string& name : undated) out << "  " << name << "\n";
  }
  return result;
}

// The registration stamp of an imported contact: the moment of the import,
// in the day/month/year form the editor shows.
std::string importStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
  return text;
}

// Saves what an import or a merge changed; on a refusal or a failed write
// says why and that `nothing` ("Nothing was imported."), and is false.
bool saveChanged(const Options& options, std::ostream& err, const char* nothing) {
  const SaveReport report = options.open->save();
  if (report.changedElsewhere) {
    failed(err, options.open->changedElsewhereMessage() + " " + nothing);
    return false;
  }
  const SaveResult& saved = report.result;
  if (!saved.ok()) {
    std::string message = saved.outcome == SaveOutcome::checksumProblem
                              ? cp1253::toUtf8(saved.message)
                              : saved.message;
    failed(err, message + " " + nothing);
    return false;
  }
  if (!saved.notice.empty()) err << "almanox-cli: warning: " << saved.notice << "\n";
  return true;
}

int commandImportVcard(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  const std::string& source = options.arguments[0];
  // Read in pieces: the file is never held whole, only the plan.
  FileRead read;
  ImportPlan plan = planImportFile(store, source, importStamp(), read);
  if (read.outcome == ReadOutcome::missing) {
    return failed(err, "no such file: \"" + source + "\"; nothing was imported");
  }
  if (!read.ok()) return failed(err, read.message + " Nothing was imported.");
  out << importSummary(plan);
  if (!options.yes) {
    if (!plan.toAdd.empty()) {
      out << "Nothing was written. Run again with --yes to add "
          << (plan.toAdd.size() == 1 ? "it" : "them")
          << (plan.losesAnything() ? " without what cannot be held" : "") << ".\n";
    }
    return kOk;
  }
  if (plan.toAdd.empty()) {
    out << "Nothing to add; " << options.file << " was not written.\n";
    return kOk;
  }
  ImportUndo undo;
  if (Status added = addImported(store, plan, undo); !added.ok()) {
    return failed(err, added.message());
  }
  if (!saveChanged(options, err, "Nothing was imported.")) return kFailed;
  out << plan.toAdd.size() << (plan.toAdd.size() == 1 ? " contact" : " contacts") << " added to "
      << options.file << "\n";
  return kOk;
}

int commandImportIcs(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  const std::string& source = options.arguments[0];
  std::string bytes;
  FileRead read = readWholeFile(source, bytes);
  if (read.outcome == ReadOutcome::missing) {
    return failed(err, "no such file: \"" + source + "\"; nothing was imported");
  }
  if (!read.ok()) return failed(err, read.message + " Nothing was imported.");
  // The reader (libical) comes with the sync module, so that no other
  // command loads it.
  std::string problem;
  const sync::SyncModule* module = sync::loadSyncModule(sync::programDirectory(), problem);
  if (!module) return failed(err, problem + " Nothing was imported.");
  TodoImportPlan plan =
      module->planTodoImport(store, bytes, importStamp(), options.withDays, std::time(nullptr));
  if (plan.todosRead == 0 && plan.daysRead + plan.daysLeftOut == 0 && !plan.problems.empty()) {
    return failed(err, source + ": " + plan.problems.front() + " Nothing was imported.");
  }
  out << todoImportSummary(plan);
  if (!options.yes) {
    if (!plan.toAdd.empty()) {
      out << "Nothing was written. Run again with --yes to add "
          << (plan.toAdd.size() == 1 ? "it" : "them")
          << (plan.losesAnything() ? " without what cannot be held" : "") << ".\n";
    }
    return kOk;
  }
  if (plan.toAdd.empty()) {
    out << "Nothing to add; " << options.file << " was not written.\n";
    return kOk;
  }
  TodoImportUndo undo;
  if (Status added = addImportedTodos(store, plan, undo); !added.ok()) {
    return failed(err, added.message());
  }
  if (!saveChanged(options, err, "Nothing was imported.")) {
    undoTodoImport(store, std::move(undo));
    return kFailed;
  }
  out << plan.toAdd.size() << (plan.toAdd.size() == 1 ? " to-do" : " to-dos") << " added to "
      << options.file << "\n";
  return kOk;
}

std::string nameOf(const Store& store, int slot) {
  return cp1253::toUtf8(contactName(store.contacts.view(slot)));
}

int commandDoubles(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  const NotTheSameList marked = readNotTheSame(notTheSamePath(options.file));
  if (!marked.problem.empty()) {
    err << "almanox-cli: warning: " << marked.problem << " Every pair is listed.\n";
  }
  const std::vector<LikelyDouble> pairs = findLikelyDoubles(store, marked.keys);
  for (const LikelyDouble& pair : pairs) {
    out << pair.first << " " << pair.second << "  " << nameOf(store, pair.first) << " / "
        << nameOf(store, pair.second) << ": " << describeReasons(store, pair) << "\n";
  }
  out << pairs.size() << (pairs.size() == 1 ? " likely double" : " likely doubles") << "\n";
  return kOk;
}

std::optional<int> contactSlot(const Store& store, const std::string& text) {
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  auto slot = digits ? parseInt(text) : std::nullopt;
  if (!slot || *slot < 1 || *slot > store.contactCount || store.contacts.isEmpty(*slot)) {
    return std::nullopt;
  }
  return slot;
}

int commandMerge(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  const auto first = contactSlot(store, options.arguments[0]);
  const auto second = contactSlot(store, options.arguments[1]);
  if (!first || !second || *first == *second) {
    return usage(err, "merge takes the slots of two different contacts (1-" +
                          std::to_string(store.contactCount) + ")");
  }
  const MergePlan plan = planMerge(store, *first, *second, options.keep);
  const bool keepFirst = plan.kept == MergeSide::first;
  out << "Merging " << *first << " " << nameOf(store, *first) << " and " << *second << " "
      << nameOf(store, *second) << ": " << (keepFirst ? *first : *second)
      << " is kept, with its registration stamp, and " << (keepFirst ? *second : *first)
      << " is deleted.\n";
  for (const MergeField& f : plan.fields) {
    const int from = f.chosen == MergeSide::first ? *first : *second;
    out << "  field " << f.field << ": " << cp1253::toUtf8(plan.merged[f.field]) << "  (from "
        << from << (f.differ ? ", they differ" : "") << ")\n";
  }
  if (!store.contacts.field(*first, kNotesField).empty() ||
      !store.contacts.field(*second, kNotesField).empty()) {
    out << "  notes: both contacts' notes, joined\n";
  }
  if (!options.yes) {
    out << "Nothing was written; --yes merges them.\n";
    return kOk;
  }
  const MergeRecord forSync = mergeRecordOf(store, plan);
  if (Status merged = applyMerge(store, plan); !merged.ok()) return failed(err, merged.message());
  if (!saveChanged(options, err, "Nothing was merged.")) return kFailed;
  if (Status noted = noteMergeForSync(options.file, forSync); !noted.ok()) {
    err << "almanox-cli: warning: " << noted.message()
        << " The next sync sees a deletion and an edit.\n";
  }
  out << "Merged into " << store.currentContact << " " << nameOf(store, store.currentContact)
      << "\n";
  return kOk;
}

int commandBackup(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  const std::string directory = directoryOfDataFile(options.file);
  Status status =
      notTheDataFile(besideDataFile(options.file, backupFileName(options.today)), options.file);
  std::string name;
  if (status.ok()) status = writeBackup(store, directory, options.today, name);
  if (!status.ok()) return failed(err, status.message());
  out << besideDataFile(options.file, name) << "\n";
  return kOk;
}

// The result rows as the search view lists them, then its count line.
int printResults(const Store& store, std::ostream& out) {
  for (int row = 1; row <= store.resultCount; ++row) {
    out << cp1253::toUtf8(store.result(row).text1) << "\n";
  }
  out << resultsSummary(store) << "\n";
  return kOk;
}

int commandToday(const Options& options, Store& store, std::ostream& out, std::ostream&) {
  dateSearch(store, options.today, 1, 1);
  return printResults(store, out);
}

int commandAround(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  const std::string& days = options.arguments[0];
  const bool digits = !days.empty() && days.find_first_not_of("0123456789") == std::string::npos;
  auto value = digits ? parseInt(days) : std::nullopt;
  if (!value) return usage(err, "around takes a whole number of days, not \"" + days + "\"");
  dateSearch(store, options.today, *value, *value);
  return printResults(store, out);
}

int commandOverdue(const Options& options, Store& store, std::ostream& out, std::ostream&) {
  overdueSearch(store, options.today);
  return printResults(store, out);
}

int commandSearch(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  cp1253::EncodeResult text = cp1253::fromUtf8(options.arguments[0]);
  if (!text.ok) return usage(err, "search: " + text.message);
  wordSearch(store, text.bytes);
  return printResults(store, out);
}

// Sync loads the file itself: a machine with no data file yet may take
// everything from the server. It holds the one-writer lock throughout.
int commandSync(const Options& options, std::ostream& out, std::ostream& err) {
  bool allowEmpty = false;
  bool restart = false;
  for (const std::string& arg : options.arguments) {
    if (arg == "--allow-empty") {
      allowEmpty = true;
    } else if (arg == "--restart") {
      restart = true;
    } else {
      return usage(err, "sync does not take \"" + arg + "\"");
    }
  }
  auto store = std::make_unique<Store>();
  OpenDataFile file(*store, options.file);
  LockResult locked = file.takeLock(kLockWaitMilliseconds);
  if (!locked.ok()) return failed(err, locked.message + " Nothing was synced.");
  // Stamped before the read: whatever changes the file from here on
  // (another program that does not ask for the lock) is not written over.
  const std::time_t now = std::time(nullptr);
  const OpenReport opened = file.open(OpenPolicy{}, now);
  const LoadReport& report = opened.report;
  if (report.outcome == LoadOutcome::unreadable) {
    return failed(err, report.problem + " Nothing was synced.");
  }
  if (!opened.keepingFailed.ok()) return failed(err, opened.keepingFailed.message());
  if (opened.hasUnreadLines()) {
    err << "almanox-cli: warning: " << unreadLinesMessage(options.file, report) << "\n";
  }
  file.fillChecksums();

  const std::string programDir = sync::programDirectory();
  std::string problem;
  const sync::SyncModule* module = sync::loadSyncModule(programDir, problem);
  if (!module) return failed(err, problem);
  sync::SyncRequest request;
  request.dataPath = options.file;
  request.settings = loadDavSettings(processEnvironment(), programDir);
  for (const std::string& p : request.settings.problems)
    err << "almanox-cli: warning: " << p << "\n";
  request.now = now;
  request.allowEmptySide = allowEmpty;
  request.restart = restart;
  request.mayWriteDataFile = [&options, &file]() -> std::string {
    if (file.unchanged()) return {};
    return "\"" + options.file +
           "\" was changed by another program during the sync, so it was not written over.";
  };
  sync::SyncOutcome outcome = module->run(*store, request);
  out << sync::describe(outcome);
  if (!outcome.message.empty()) err << "almanox-cli: " << outcome.message << "\n";
  return outcome.complete ? kOk : kFailed;
}

// The PDFs are painted with Qt, which the command line does not link: a
// helper program, almanox-print, does it. It is looked for in
// ALMANOX_PRINT_HELPER when that is set, else in ../ALMANOX_MODULE_DIR/ from
// this program's directory (where cmake --install puts it) and in
// lib/almanox/ beside it (where the build puts it).
std::string printHelperPath() {
  if (const char* set = std::getenv("ALMANOX_PRINT_HELPER"); set && *set) return set;
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0) return "almanox-print";
  self.resize(static_cast<std::size_t>(n));
  const std::string dir = self.substr(0, self.find_last_of('/') + 1);
  const std::string installed = dir + "../" ALMANOX_MODULE_DIR "/almanox-print";
  for (const std::string& path : {installed, dir + "lib/almanox/almanox-print"}) {
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return installed;
}

int commandPrint(const Options& options, const char* kind, std::ostream& err,
                 const std::vector<std::string>& before = {}) {
  const std::string& target = options.arguments.back();
  if (Status status = notTheDataFile(target, options.file); !status.ok()) {
    return failed(err, status.message());
  }
  const std::string helper = printHelperPath();
  std::vector<std::string> args = {helper, kind};
  args.insert(args.end(), before.begin(), before.end());
  args.push_back(options.file);
  args.push_back(target);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  err.flush();
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    return failed(err, "cannot start the PDF writer \"" + helper + "\" (" + std::strerror(spawned) +
                           "); nothing was written.");
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return failed(err, "lost the PDF writer; \"" + target + "\" may be missing.");
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return kOk;
  if (!WIFEXITED(status)) {
    return failed(err, "the PDF writer stopped (signal " + std::to_string(WTERMSIG(status)) +
                           "); nothing was written.");
  }
  return kFailed;
}

int commandPrintContacts(const Options& options, Store&, std::ostream&, std::ostream& err) {
  return commandPrint(options, "contacts", err);
}

int commandPrintTodos(const Options& options, Store&, std::ostream&, std::ostream& err) {
  return commandPrint(options, "todos", err);
}

int commandMonth(const Options& options, Store& store, std::ostream& out, std::ostream& err) {
  int year = options.today.year;
  int month = options.today.month;
  if (!options.arguments.empty()) {
    const std::string& text = options.arguments[0];
    auto first = parseIsoDate(text + "-01");
    if (text.size() != 7 || !first) {
      return usage(err, "month takes a month as YYYY-MM, not \"" + text + "\"");
    }
    year = first->year;
    month = first->month;
  }
  out << monthText(store, year, month, options.today);
  return kOk;
}

int commandPrintMonth(const Options& options, Store&, std::ostream&, std::ostream& err) {
  const std::string& month = options.arguments[0];
  if (month.size() != 7 || !parseIsoDate(month + "-01")) {
    return usage(err, "print-month takes a month as YYYY-MM, not \"" + month + "\"");
  }
  return commandPrint(options, "month", err, {month, isoDate(options.today)});
}

int commandNameDays(const Options& options, Store& store, std::ostream& out, std::ostream&) {
  nameDaySearch(store, options.today);
  return printResults(store, out);
}

// The commands that read no data file: the calendar alone.
bool isYear(const std::string& text) {
  return text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos;
}

int commandEaster(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string& text = options.arguments[0];
  auto year = isYear(text) ? parseInt(text) : std::nullopt;
  auto sunday = year ? orthodoxEaster(*year) : std::nullopt;
  if (!sunday) {
    return usage(err, "easter takes a year from " + std::to_string(kFirstEasterYear) + " to " +
                          std::to_string(kLastEasterYear) + ", not \"" + text + "\"");
  }
  out << isoDate(*sunday) << "\n";
  return kOk;
}

int commandNameDay(const Options& options, std::ostream& out, std::ostream& err) {
  cp1253::EncodeResult text = cp1253::fromUtf8(options.arguments[0]);
  if (!text.ok) return usage(err, "nameday: " + text.message);
  const namedays::Name* name = namedays::findName(text.bytes);
  if (!name) {
    err << "almanox-cli: the calendar does not know the name \"" << options.arguments[0] << "\"\n";
    return kFailed;
  }
  for (const namedays::Celebration& c : namedays::celebrationsIn(*name, options.today.year)) {
    out << isoDate(c.date) << " " << name->name;
    if (namedays::moves(c.rule)) out << " (" << namedays::describe(c.rule) << ")";
    out << "\n";
  }
  return kOk;
}

struct Command {
  const char* name;
  std::size_t minArguments;
  std::size_t maxArguments;
  bool writes;  // writes a file: left-over temporary files are cleared first
  bool savesDataFile;
  int (*run)(const Options&, Store&, std::ostream&, std::ostream&);
  // Writes the data file or a copy of it, and so waits for the window's lock
  // (a PDF of the tables does not).
  bool locks = writes;
};

constexpr Command kCommands[] = {
    {"stats", 0, 0, false, false, commandStats},
    {"save", 0, 0, true, true, commandSave},
    {"check", 0, 0, false, false, commandCheck},
    {"export-csv", 0, 1, true, false, commandExport},
    {"backup", 0, 0, true, false, commandBackup},
    {"today", 0, 0, false, false, commandToday},
    {"around", 1, 1, false, false, commandAround},
    {"overdue", 0, 0, false, false, commandOverdue},
    {"search", 1, 1, false, false, commandSearch},
    {"print-contacts", 1, 1, true, false, commandPrintContacts, false},
    {"print-todos", 1, 1, true, false, commandPrintTodos, false},
    {"namedays", 0, 0, false, false, commandNameDays},
    {"doubles", 0, 0, false, false, commandDoubles},
    {"merge", 2, 2, false, false, commandMerge},
    {"month", 0, 1, false, false, commandMonth},
    {"print-month", 2, 2, true, false, commandPrintMonth, false},
    {"export-vcard", 0, 1, true, false, commandExportVcard},
    {"export-ics", 0, 1, true, false, commandExportIcs},
    {"import-vcard", 1, 1, false, false, commandImportVcard},
    {"import-ics", 1, 1, false, false, commandImportIcs},
};

struct CalendarCommand {
  const char* name;
  int (*run)(const Options&, std::ostream&, std::ostream&);
};

constexpr CalendarCommand kCalendarCommands[] = {
    {"easter", commandEaster},
    {"nameday", commandNameDay},
};

// What was printed must have arrived: a full disk or a closed pipe behind
// standard output is a failure, not a success with the output lost.
int finish(int status, std::ostream& out, std::ostream& err) {
  errno = 0;
  out.flush();
  if (out) return status;
  const int error = errno;
  err << "almanox-cli: cannot write to standard output"
      << (error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string()) << "\n";
  return kFailed;
}

}  // namespace

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        const Date& today) {
  Options options;
  options.today = today;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (optionsEnded) {
      // After "--" every word is a command or its argument, so that a text
      // that begins with "-" can be searched for.
      if (options.command.empty()) {
        options.command = arg;
      } else {
        options.arguments.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      out << helpText();
      return finish(kOk, out, err);
    } else if (arg == "--version") {
      out << versionText();
      return finish(kOk, out, err);
    } else if (arg == "--file" || arg == "--today") {
      if (i + 1 >= argc) return usage(err, arg + " needs a value");
      std::string value = argv[++i];
      if (arg == "--file") {
        if (value.empty()) return usage(err, "--file needs a file name");
        options.file = value;
      } else {
        auto date = parseIsoDate(value);
        if (!date) return usage(err, "--today takes a date as YYYY-MM-DD, not \"" + value + "\"");
        options.today = *date;
      }
    } else if (arg == "--yes") {
      options.yes = true;
    } else if (arg == "--with-days") {
      options.withDays = true;
    } else if (arg == "--rfc4180") {
      options.rfc4180 = true;
    } else if (arg == "--keep-first" || arg == "--keep-second") {
      options.keep = arg == "--keep-first" ? MergeSide::first : MergeSide::second;
    } else if (arg == "--allow-empty" || arg == "--restart") {
      options.arguments.push_back(arg);  // the options of sync
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage(err, "unknown option " + arg);
    } else if (options.command.empty()) {
      options.command = arg;
    } else {
      options.arguments.push_back(arg);
    }
  }
  if (options.command.empty()) return usage(err, "no command given");
  if (options.command == "sync") return finish(commandSync(options, out, err), out, err);

  for (const CalendarCommand& command : kCalendarCommands) {
    if (options.command != command.name) continue;
    if (options.arguments.size() != 1) {
      return usage(err, options.command + " takes one argument");
    }
    return finish(command.run(options, out, err), out, err);
  }
  for (const Command& command : kCommands) {
    if (options.command != command.name) continue;
    if (options.arguments.size() > command.maxArguments) {
      return usage(err, "too many arguments for " + options.command);
    }
    if (options.arguments.size() < command.minArguments) {
      return usage(err, options.command + " needs an argument");
    }
    const bool anImport = options.command == "import-vcard" || options.command == "import-ics";
    if (options.yes && !anImport && options.command != "merge") {
      return usage(err, "--yes belongs to import-vcard, import-ics and merge");
    }
    if (options.withDays && options.command != "import-ics") {
      return usage(err, "--with-days belongs to import-ics");
    }
    if (options.keep && options.command != "merge") {
      return usage(err, "--keep-first and --keep-second belong to merge");
    }
    if (options.rfc4180 && options.command != "export-csv") {
      return usage(err, "--rfc4180 belongs to export-csv");
    }
    const bool importing = (anImport || options.command == "merge") && options.yes;
    const bool writes = command.writes || importing;
    const bool locks = command.locks || importing;
    const bool savesDataFile = command.savesDataFile || importing;
    // One writer per data file: a command that writes waits briefly for the
    // window or another command to let go, then gives up with nothing
    // written. A command that only reads needs no lock (every save replaces
    // the file whole, so a reader sees one version or the other).
    auto store = std::make_unique<Store>();
    OpenDataFile file(*store, options.file);
    options.open = &file;
    if (locks && !notARegularFile(options.file)) {
      LockResult locked = file.takeLock(kLockWaitMilliseconds);
      if (locked.outcome == LockOutcome::held) {
        return failed(
            err, locked.message + " Nothing was written; close the organiser there and try again.");
      }
      // A lock that cannot be taken keeps nobody else out either. (In a
      // folder that is not there, no file can be written: the load says so.)
      if (locked.outcome == LockOutcome::failed && folderExists(options.file)) {
        return failed(err, locked.message + " Nothing was written.");
      }
    }
    // The export of a file in its plain form goes straight from the file to
    // the copy; any other file is loaded first, which reports what is wrong.
    if (options.command == "export-csv" && !options.rfc4180) {
      std::string target = targetOf(options, kCsvFileName);
      if (notTheDataFile(target, options.file).ok() &&
          exportCsvFromDataFile(options.file, target)) {
        const std::time_t now = std::time(nullptr);
        file.removeStaleTemporaryFiles(now);
        std::string resolved;
        if (resolveCopyPath(target, resolved).ok()) removeStaleTemporaryFiles(target, now);
        return finish(kOk, out, err);
      }
    }
    if (options.command == "export-csv" && options.rfc4180) {
      std::string target = targetOf(options, kContactsCsvFileName);
      int written = 0;
      if (notTheDataFile(target, options.file).ok() &&
          exportContactsCsvFromDataFile(options.file, target, &written)) {
        file.removeStaleTemporaryFiles(std::time(nullptr));
        return finish(reportWritten(out, written, written == 1 ? "contact" : "contacts", target),
                      out, err);
      }
    }
    if (options.command == "export-vcard") {
      std::string target = targetOf(options, kVcardFileName);
      int written = 0;
      if (notTheDataFile(target, options.file).ok() &&
          vcard::exportVcardFromDataFile(options.file, target, &written)) {
        file.removeStaleTemporaryFiles(std::time(nullptr));
        return finish(reportWritten(out, written, written == 1 ? "contact" : "contacts", target),
                      out, err);
      }
    }
    // A save of a file already in the form the save would give it writes
    // the file's own bytes back, checked on the way; any other file is
    // loaded and saved as below, which reports what is wrong with it.
    if (options.command == "save") {
      std::string notice;
      if (resaveDataFile(options.file, &notice)) {
        file.removeStaleTemporaryFiles(std::time(nullptr));
        if (!notice.empty()) err << "almanox-cli: warning: " << notice << "\n";
        return finish(kOk, out, err);
      }
    }
    if (!load(options, writes, savesDataFile, file, err)) return kFailed;
    return finish(command.run(options, *store, out, err), out, err);
  }
  return usage(err, "unknown command \"" + options.command + "\"");
}

}  // namespace almanox::cli
