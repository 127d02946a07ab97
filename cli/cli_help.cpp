#include "cli/cli_help.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "online/online_texts.h"

namespace almanox::cli {
namespace {

constexpr const char* kSynopsis =
    "almanox-cli [--file PATH] [--today YYYY-MM-DD] COMMAND [ARGUMENT]";

constexpr const char* kDescription[] = {
    "Runs the organiser's core from a terminal.",
    "Reads \"info.alx\" in the working directory unless --file names another;",
    "a missing or unreadable file stops every command before anything is written",
    "(import-vcard, import-ics and sync alone may start a missing file).",
    "While the organiser's window is open on the data file, the commands that write",
    "it or a copy of it (save, backup, export-*, import-* --yes, sync) wait two",
    "seconds and then fail; the others do not wait.",
};

struct Entry {
  const char* name;
  // A line break starts a continuation line of the help's second column.
  const char* text;
};

struct Section {
  const char* title;  // the help's heading; the manual page's in capitals
  const Entry* entries;
  std::size_t count;
};

constexpr Entry kOptions[] = {
    {"--file PATH", "the data file to read (and write); \"info.alx\" when not given"},
    {"--today YYYY-MM-DD", "take that date for today"},
    {"-h, --help", "print this help and exit"},
    {"--version", "print the version and exit"},
    {"--",
     "end of the options: what follows is the command and its argument,\neven when it begins with "
     "\"-\""},
};

constexpr Entry kCommands[] = {
    {"stats", "print the number of contacts and to-dos"},
    {"save", "load and save again (missing checksums are filled)"},
    {"check", "print the count of contact fields shared with another contact"},
    {"export-csv [OUT]", "write the contacts to \"address.csv\" beside the data file (or OUT)"},
    {"export-csv --rfc4180 [OUT]",
     "write the contacts as RFC 4180 CSV (UTF-8, a heading row) to\n"
     "\"contacts.csv\" beside the data file (or OUT)"},
    {"export-vcard [OUT]", "write every contact as vCard 4.0 to \"contacts.vcf\" (or OUT)"},
    {"export-ics [OUT]",
     "write the to-dos, birthdays and name days as iCalendar to\n\"todos.ics\" (or OUT)"},
    {"import-vcard FILE [--yes]",
     "print what FILE (vCard 2.1, 3.0 or 4.0) would add and what it\n"
     "cannot hold, writing nothing; with --yes add it and save"},
    {"import-ics FILE [--yes] [--with-days]",
     "print the to-dos that FILE (iCalendar) would add and what they\n"
     "cannot hold, writing nothing; with --yes add them and save;\n"
     "--with-days takes its birthdays and name days as yearly to-dos"},
    {"backup", "write almanox_backup_YYYY-MM-DD.txt beside the data file\nand print its name"},
    {"today", "list today's birthdays, name days and to-dos (one day either side)"},
    {"around N", "the same with N days either side"},
    {"overdue", "list the to-dos due today or earlier (with their year) and not completed"},
    {"search TEXT",
     "list the contacts and to-dos holding TEXT (any case, Greek too);\n"
     "put -- before a TEXT that begins with \"-\""},
    {"print-contacts OUT", "write the address book to OUT as a PDF, in the table's order"},
    {"print-todos OUT", "write the to-do list to OUT as a PDF"},
    {"print-month YYYY-MM OUT", "write the month to OUT as a PDF: one A4 page in landscape"},
    {"namedays",
     "list the contacts whose name day is today: by their name-day\n"
     "fields, then by the calendar for those whose fields are empty"},
    {"doubles",
     "list the pairs of contacts that are likely one person, the most\n"
     "likely first, each with its slots and the reasons: the same\n"
     "telephone or e-mail, the same name (across Greek and Latin letters\n"
     "too, and forms of one first name)"},
    {"merge SLOT SLOT [--keep-first|--keep-second] [--yes]",
     "print how the two contacts would be made one, field by field\n"
     "(where they differ the newer one's value, or the side named),\n"
     "writing nothing; with --yes merge them and save"},
    {"month [YYYY-MM]",
     "print this month (or YYYY-MM) as a calendar, weeks from Monday,\n"
     "marking with * the days that hold a birthday, name day or to-do\n"
     "and with ! the public holidays, then list them day by day"},
    {"sync [--allow-empty] [--restart]",
     "sync the contacts and to-dos with the CardDAV/CalDAV server of\n"
     "ALMANOX_DAV_URL (login: ALMANOX_DAV_USER, ALMANOX_DAV_PASSWORD);\n"
     "exit status 0 only when everything is in sync. --allow-empty goes\n"
     "on when a side that held items is found empty (their deletion is\n"
     "then synced); --restart merges both sides as at a first sync,\n"
     "deleting nothing"},
};

constexpr Entry kCalendarCommands[] = {
    {"easter YEAR", "print the Orthodox Easter Sunday of YEAR (1900-2099)"},
    {"nameday NAME", "print the calendar's name days of NAME in this year"},
};

constexpr Entry kExitStatus[] = {
    {"0", "the command did what it was asked"},
    {"1", "it failed; the reason is on standard error"},
    {"2", "the command line was wrong; the help follows the reason"},
};

constexpr Section kSections[] = {
    {"options", kOptions, std::size(kOptions)},
    {"commands", kCommands, std::size(kCommands)},
    {"commands that need no data file", kCalendarCommands, std::size(kCalendarCommands)},
    {"exit status", kExitStatus, std::size(kExitStatus)},
};

constexpr std::size_t kNameColumn = 2;
constexpr std::size_t kTextColumn = 23;

// Roff takes a line that starts with "." or "'" for a request, "\" for an
// escape, and "-" for a hyphen that may become another character.
std::string roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string helpText() {
  std::string out = "usage: ";
  out += kSynopsis;
  out += "\n\n";
  for (const char* line : kDescription) {
    out += line;
    out += "\n";
  }
  for (const Section& section : kSections) {
    out += "\n";
    out += section.title;
    out += ":\n";
    for (std::size_t i = 0; i < section.count; ++i) {
      const Entry& entry = section.entries[i];
      std::string line(kNameColumn, ' ');
      line += entry.name;
      if (line.size() + 1 > kTextColumn) {
        out += line + "\n";
        line.assign(kTextColumn, ' ');
      } else {
        line.resize(kTextColumn, ' ');
      }
      std::string_view text = entry.text;
      for (std::size_t cut; (cut = text.find('\n')) != std::string_view::npos;) {
        out += line;
        out += text.substr(0, cut);
        out += "\n";
        line.assign(kTextColumn, ' ');
        text.remove_prefix(cut + 1);
      }
      out += line;
      out += text;
      out += "\n";
    }
  }
  return out;
}

std::string versionText() { return std::string("almanox-cli ") + kVersion + "\n"; }

std::string manPage() {
  std::string out;
  out += ".\\\" Written by almanox-cli-man from the help of almanox-cli.\n";
  out += ".TH ALMANOX\\-CLI 1 \"\" \"Portable Almanox ";
  out += kVersion;
  out += "\" \"User Commands\"\n";
  // No hyphenation and no justification: the words stay as the help has them.
  out += ".nh\n.ad l\n";
  out += ".SH NAME\nalmanox\\-cli \\- the Portable Almanox organiser from a terminal\n";
  out += ".SH SYNOPSIS\n";
  out += roff(kSynopsis) + "\n";
  out += ".SH DESCRIPTION\n";
  for (const char* line : kDescription) out += roff(line) + "\n";
  for (const Section& section : kSections) {
    out += ".SH " + roff(upper(section.title)) + "\n";
    for (std::size_t i = 0; i < section.count; ++i) {
      const Entry& entry = section.entries[i];
      out += ".TP\n";
      out += roff(entry.name) + "\n";
      std::string_view text = entry.text;
      for (std::size_t cut; (cut = text.find('\n')) != std::string_view::npos;) {
        out += roff(text.substr(0, cut)) + "\n";
        text.remove_prefix(cut + 1);
      }
      out += roff(text) + "\n";
    }
  }
  out += ".SH FILES\n.TP\ninfo.alx\nthe data file, in code page 1253\n";
  return out;
}

namespace {

// The words of an entry's name: "-h, --help" gives "-h" and "--help",
// "export-csv [OUT]" gives "export-csv"; `argument` gets what follows the
// last word ("PATH", "[OUT]"), empty when nothing does.
std::vector<std::string> entryWords(std::string_view name, std::string& argument) {
  std::vector<std::string> words;
  argument.clear();
  while (!name.empty()) {
    const std::size_t end = name.find_first_of(", ");
    std::string_view word = name.substr(0, end);
    if (!word.empty()) words.emplace_back(word);
    if (end == std::string_view::npos) break;
    if (name[end] == ' ') {
      argument = std::string(name.substr(end + 1));
      break;
    }
    name.remove_prefix(end + 1);
    while (!name.empty() && name[0] == ' ') name.remove_prefix(1);
  }
  return words;
}

bool takesFile(const std::string& argument) {
  return argument.find("OUT") != std::string::npos || argument.find("PATH") != std::string::npos ||
         argument.find("FILE") != std::string::npos;
}

// The options an entry's argument names: "FILE [--yes]" gives "--yes",
// "[--keep-first|--keep-second]" both of them.
std::vector<std::string> argumentOptions(std::string_view argument) {
  std::vector<std::string> found;
  std::size_t at = 0;
  while ((at = argument.find('-', at)) != std::string_view::npos) {
    const bool startsWord =
        at == 0 || std::string_view(" [|").find(argument[at - 1]) != std::string_view::npos;
    const std::size_t end = argument.find_first_of(" ]|", at);
    if (startsWord) found.emplace_back(argument.substr(at, end - at));
    if (end == std::string_view::npos) break;
    at = end;
  }
  return found;
}

void addOnce(std::vector<std::string>& words, std::string word) {
  if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

}  // namespace

std::string completionScript() {
  std::vector<std::string> options, fileOptions, valueOptions;
  std::string argument;
  for (const Entry& entry : kOptions) {
    for (std::string& word : entryWords(entry.name, argument)) {
      if (!argument.empty()) (takesFile(argument) ? fileOptions : valueOptions).push_back(word);
      addOnce(options, std::move(word));
    }
  }
  // A command may be listed more than once (export-csv and its --rfc4180):
  // it is offered once, with the options and files of all its entries.
  struct Command {
    std::string name;
    std::vector<std::string> options;
    bool takesFile = false;
  };
  std::vector<Command> commands;
  for (const Section& section : kSections) {
    if (section.entries == kOptions || section.entries == kExitStatus) continue;
    for (std::size_t i = 0; i < section.count; ++i) {
      for (std::string& word : entryWords(section.entries[i].name, argument)) {
        auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const Command& c) { return c.name == word; });
        if (found == commands.end()) found = commands.insert(commands.end(), Command{word, {}});
        found->takesFile = found->takesFile || takesFile(argument);
        for (std::string& option : argumentOptions(argument)) {
          addOnce(found->options, std::move(option));
        }
      }
    }
  }
  std::vector<std::string> allValueOptions = fileOptions;
  allValueOptions.insert(allValueOptions.end(), valueOptions.begin(), valueOptions.end());
  std::vector<std::string> commandNames;
  for (const Command& command : commands) commandNames.push_back(command.name);

  std::string out;
  out += "# bash completion for almanox-cli, written from its help at build time.\n";
  out += "_almanox_cli() {\n";
  out += "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n";
  out += "  COMPREPLY=()\n";
  out += "  case \"$prev\" in\n";
  out += "    " + joined(fileOptions, "|") + ")\n";
  out += "      COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
  out += "    " + joined(valueOptions, "|") + ")\n";
  out += "      return ;;\n";
  out += "  esac\n";
  out += "  # The command is the first word that is neither an option nor its value.\n";
  out += "  local i command=\n";
  out += "  for ((i = 1; i < COMP_CWORD; i++)); do\n";
  out += "    case \"${COMP_WORDS[i]}\" in\n";
  out += "      " + joined(allValueOptions, "|") + ") ((i++)) ;;\n";
  out += "      -*) ;;\n";
  out += "      *) command=\"${COMP_WORDS[i]}\"; break ;;\n";
  out += "    esac\n";
  out += "  done\n";
  out += "  case \"$command\" in\n";
  out += "    \"\")\n";
  out += "      if [[ \"$cur\" == -* ]]; then\n";
  out += "        COMPREPLY=($(compgen -W \"" + joined(options, " ") + "\" -- \"$cur\"))\n";
  out += "      else\n";
  out += "        COMPREPLY=($(compgen -W \"" + joined(commandNames, " ") + "\" -- \"$cur\"))\n";
  out += "      fi ;;\n";
  for (const Command& command : commands) {
    if (command.options.empty() && !command.takesFile) continue;
    out += "    " + command.name + ")\n";
    if (!command.options.empty()) {
      out += "      if [[ \"$cur\" == -* ]]; then\n";
      out += "        COMPREPLY=($(compgen -W \"" + joined(command.options, " ") +
             "\" -- \"$cur\"))\n";
      out += std::string(command.takesFile ? "      else\n        COMPREPLY=($(compgen -f -- "
                                             "\"$cur\"))\n"
                                           : "");
      out += "      fi ;;\n";
    } else {
      out += "      COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n";
    }
  }
  out += "  esac\n";
  out += "}\n";
  out += "complete -o filenames -F _almanox_cli almanox-cli\n";
  return out;
}

}  // namespace almanox::cli
