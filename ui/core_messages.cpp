#include "ui/core_messages.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

namespace almanox::gui {
namespace {

constexpr const char* kContext = "CoreMessage";

// The forms, %1 %2 ... standing for the pieces in the order they come. When
// several match a message, the one with the most words of its own wins: a
// sentence that wraps another is taken apart from the outside in.
constexpr const char* kForms[] = {
    // Writing a file.
    QT_TRANSLATE_NOOP("CoreMessage", "%1 The previous file was left as it was."),
    QT_TRANSLATE_NOOP("CoreMessage", "Could not save \"%1\" in the folder \"%2\" (%3: %4)."),
    QT_TRANSLATE_NOOP("CoreMessage", "Could not save \"%1\" in the folder \"%2\": %3."),
    QT_TRANSLATE_NOOP("CoreMessage", "the file is read-only (%1)"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "\"%1\" was saved. It had %2 other name (a hard link), which "
                      "keeps the earlier content; only \"%3\" holds what was saved "
                      "now."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "\"%1\" was saved. It had %2 other names (hard links), which "
                      "keep the earlier content; only \"%3\" holds what was saved "
                      "now."),
    // Reading a file.
    QT_TRANSLATE_NOOP("CoreMessage", "Could not read \"%1\": %2."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 (after %2 bytes)"),
    QT_TRANSLATE_NOOP("CoreMessage", "it is larger than %1 MiB, more than any data file holds"),
    // The data file.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 The organiser is read-only: nothing is saved, deleted, backed up or "
                      "exported until it is started again with a file it can read."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "Could not keep the unreadable lines of \"%1\" in \"%2\" (%3: %4). The data "
                      "file is not rewritten, which would drop them."),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "Could not keep the unreadable lines of \"%1\" in \"%2\": it is not a regular "
        "file. The data file is not rewritten, which would drop them."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1. Everything else was loaded; that line was added to %2 "
                      "before anything is saved."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1. Everything else was loaded; those lines were added to %2 "
                      "before anything is saved."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 of %2 could not be read (first: line %3); %4 gave a field that a later "
                      "line gives again (the later value was loaded)"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 of %2 could not be read (first: line %3); %4 gave fields that later "
                      "lines give again (the later value was loaded)"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 of %2 could not be read (first: line %3)"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 of %2 gave a field that a later line gives again (the "
                      "later value was loaded)"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 of %2 gave fields that later lines give again (the later "
                      "value was loaded)"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 lines"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 line"),
    QT_TRANSLATE_NOOP("CoreMessage", "Problem %1 - %2"),
    // Copies of the data.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "\"%1\" is the data file \"%2\" itself; it was not written "
                      "over."),
    // Text the code page cannot hold.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The character %1(%2) cannot be stored: the organiser keeps its texts in the "
                      "Greek code page 1253, which has no such character."),
    // The online services' settings.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "Line %1 of the settings file %2 is not NAME=value; it is ignored."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 in the settings file %2 is not a setting; it is ignored."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 from %2 holds a user name or password, which it must not. The online "
                      "services are off until it is mended."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 from %2 (\"%3\") is not an http:// or https:// address with a host. The "
                      "online services are off until it is mended."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 from %2 (\"%3\") is not a number of seconds from 0.001 "
                      "to 3600; %4 s is used."),
    QT_TRANSLATE_NOOP("CoreMessage", "The settings file %1 could not be read (%2)."),
    QT_TRANSLATE_NOOP("CoreMessage", "the settings file %1"),
    // A data file in another encoding, or not one at all.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "\"%1\" is text in %2, not in code page 1253 (Greek), the only encoding the "
                      "organiser reads. Nothing was read from it, and it is not written over."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 with a byte-order mark"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "Not one of the %1 of \"%2\" could be read: it is not a data file of the "
                      "organiser, or it is damaged throughout. It is not written over."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 The unreadable lines could not be kept, so the data file is not "
                      "rewritten, which would drop them."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 %2, field %3, holds a line break, which would end its line in the file "
                      "early and turn the rest into a line of its own. Nothing was written."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The data file would be %1 bytes long, larger than the %2 MiB it can be read "
                      "back from. Nothing was written; shorten or delete the longest entry."),
    QT_TRANSLATE_NOOP("CoreMessage", "\"%1\" is not there."),
    QT_TRANSLATE_NOOP("CoreMessage", "\"%1\" changed since it was looked at."),
    QT_TRANSLATE_NOOP("CoreMessage", "\"%1\" is already in code page 1253."),
    QT_TRANSLATE_NOOP("CoreMessage", "\"%1\" is not valid %2 throughout."),
    QT_TRANSLATE_NOOP("CoreMessage", "\"%1\" cannot be converted to code page 1253: %2"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The original of \"%1\" could not be kept as \"%2\" (%3), so it was not "
                      "converted."),
    // Links at a copy's name.
    QT_TRANSLATE_NOOP("CoreMessage", "Nothing was written to \"%1\": %2."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "it is a symbolic link that belongs to another user (user id %1), so it was "
                      "not followed"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "it is a symbolic link to \"%1\", outside its folder, so it was not "
                      "followed"),
    // The sync with a server: its summary line is built of pieces.
    QT_TRANSLATE_NOOP("CoreMessage", "Synced: %1 sent, %2 fetched, %3 merged"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1, %2 conflicts (both kept)"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1, %2 held back"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1; not finished: %2"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1; not finished."),
    QT_TRANSLATE_NOOP("CoreMessage", "Not synced: %1"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 Nothing was synced."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "Contact \"%1\" does not match its checksum; open it in the contact editor "
                      "and save it, then sync. Nothing was synced."),
    // The sync's report, a line for each kind of item.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1: sent %2, fetched %3, merged %4, deleted here %5, deleted on the server "
                      "%6, conflicts %7"),
    QT_TRANSLATE_NOOP("CoreMessage", "  held back: %1"),
    QT_TRANSLATE_NOOP("CoreMessage", "  stopped: %1"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 requests; everything is in sync."),
    QT_TRANSLATE_NOOP("CoreMessage", "  fetched %1 (changed on the server)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  fetched %1 (new on the server)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  sent %1 (changed here)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  sent %1 (new here)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  merged %1 (held here and on the server)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  deleted here %1 (deleted on the server)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  deleted on the server \"%1\" (deleted here)"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "    merged into its card on the server, which keeps what the fields cannot "
                      "hold"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "  kept %1: deleted here, but changed on the server since; it is back here"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "  kept %1: deleted on the server, but changed here since; it was sent "
                      "again"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 changed on the server during the sync; the next sync takes both "
                      "versions in."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 changed on the server during the sync; the next sync merges it."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 was not sent: the server holds another item under its name; the next "
                      "sync tries again."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 was not taken in: all %2 %3 slots are used."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 %2 were synced last time, and there are none here now. Nothing was "
                      "deleted on the server. If they were meant to go, sync again and say to go "
                      "on (almanox-cli sync --allow-empty)."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 requests; not everything is in sync."),
    // The sync's server and its answers.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The server at %1 sent the sync to %2, which is not followed: the login goes "
                      "to the server named only."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The server at %1 names no address book, calendar or user principal there; "
                      "check the server address."),
    QT_TRANSLATE_NOOP("CoreMessage", "The server at %1 names no %2 home for this user."),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "The server at %1 refused the login: check ALMANOX_DAV_USER and ALMANOX_DAV_PASSWORD."),
    QT_TRANSLATE_NOOP("CoreMessage", "The server at %1 does not allow this user there (403)."),
    QT_TRANSLATE_NOOP("CoreMessage", "There is nothing at %1 (404): check the server address."),
    QT_TRANSLATE_NOOP("CoreMessage", "The server at %1 failed (%2); try again later."),
    QT_TRANSLATE_NOOP("CoreMessage", "The server at %1 answered with HTTP status %2."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The calendar at %1 does not hold to-dos (VTODO); name one that does, or the "
                      "server itself."),
    QT_TRANSLATE_NOOP("CoreMessage", "No server answered at %1 (%2)."),
    QT_TRANSLATE_NOOP("CoreMessage", "The server at %1 did not answer in time."),
    QT_TRANSLATE_NOOP("CoreMessage", "The secure connection to %1 failed (%2); nothing was sent."),
    QT_TRANSLATE_NOOP("CoreMessage", "The answer of %1 was too large."),
    QT_TRANSLATE_NOOP("CoreMessage", "The request to %1 failed (%2)."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The sync sent nothing to %1: the login goes only to %2, the server named in "
                      "the settings."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The server at %1 names %2 at %3, on another server; the sync does not "
                      "follow it there, since the login goes to the server named only."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The item %1 has an address the sync cannot use; it is skipped."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The item %1 is listed on another server (%2); it is skipped, and the login "
                      "is not sent there."),
    QT_TRANSLATE_NOOP("CoreMessage", "The item %1 lies outside the collection %2; it is skipped."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 Nothing was sent."),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "The %1 request to %2 was not over within %3 (%4 times the time limit, "
        "ALMANOX_HTTP_TIMEOUT): the server kept it open, and the sync stopped there."),
    QT_TRANSLATE_NOOP("CoreMessage", "The server at %1 did not answer the %2 request within %3."),
    QT_TRANSLATE_NOOP("CoreMessage", "The answer of %1 was refused."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 (the answer to %2 %3)"),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "The server's answer holds more than %1, more than the sync takes from one answer."),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "The server's answer holds a value larger than %1, more than the sync takes."),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "The server's answer lists more than %1 items, more than the sync takes from one answer."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The sync state %1 could not be read: %2. Nothing was synced; move the file "
                      "away to start over with a first sync."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The data file could not be written: %1 The next sync takes up what this one "
                      "did on the server."),
    // More lines of the sync's report.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "  merged %1 (changed here and on the server, in different fields)"),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "  conflict: %1 was changed here and on the server. Its slot holds the server's version; "
        "this machine's version is kept as a %2 of its own and sent to the server."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "    %1 holds more than the fields can; it is shown as close as they allow, "
                      "and its card on the server keeps everything."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "  the merge of %1 was left aside: the two contacts are not both found among "
                      "those synced and those here; nothing was done on the server for it."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "  sent %1 (merged here with \"%2\"; its card keeps what both cards held "
                      "beyond the fields)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  deleted on the server %1 (merged here into %2)"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 was not taken in: one of its fields holds a line break where the data "
                      "file keeps one line. Its item on the server is left as it is."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 was not sent: %2. It stays here as it is; the next sync tries again."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 was not deleted on the server: %2; the next sync tries again."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "\"%1\" was changed on the server during the sync and not deleted; the next "
                      "sync takes it back in."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 changed on the server during the sync; the next sync takes both versions "
                      "in, and then carries the merge out."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 was merged here into %2, but its card was changed on the server during "
                      "the sync; it was not deleted there, and the next sync takes it back in."),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "\"%1\" on the server could not be read as a to-do; it is left as it is there."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "\"%1\" was listed by the server but not delivered when asked for; the next "
                      "sync asks again."),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "%1 %2 were synced last time, and the server's collection %3 holds none now (a server "
        "reset, or another collection?). Nothing was deleted here. If they were meant to go, sync "
        "again and say to go on (almanox-cli sync --allow-empty)."),
    QT_TRANSLATE_NOOP("CoreMessage", "made the collection %1 on the server"),
    // The preview of an import (vCard, iCalendar): its lines, the counts in
    // them, and why a card is taken for one already held.
    QT_TRANSLATE_NOOP("CoreMessage", "%1 read; %2 would be added."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 read, %2; %3 would be added."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 card"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 cards"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 contact"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 contacts"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 to-do"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 to-dos"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 birthday or name day"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 birthdays and name days"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 event"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 events"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 value cannot be held and would be left out:"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 values cannot be held and would be left out:"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 value comes in as close as the fields allow:"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 values come in as close as the fields allow:"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 card holds text that is not UTF-8 and names no character set; it was "
                      "read as code page 1253 (Greek)."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 cards hold text that is not UTF-8 and names no character set; it was "
                      "read as code page 1253 (Greek)."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 contact does not fit: the address book holds at most 5000 contacts:"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "%1 contacts do not fit: the address book holds at most 5000 contacts:"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 contact is already held and would be skipped:"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 contacts are already held and would be skipped:"),
    QT_TRANSLATE_NOOP("CoreMessage", "  %1 (the same name and telephone)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  %1 (the same name and e-mail)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  %1 (the same name and registration)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  %1 (the same name, and neither has a telephone or e-mail)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  %1 (the same telephones and e-mail)"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 card would add nothing:"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 cards would add nothing:"),
    QT_TRANSLATE_NOOP("CoreMessage", "  %1 (it holds nothing)"),
    QT_TRANSLATE_NOOP("CoreMessage", "  %1 (nothing of it can be held%2)"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 line was not understood:"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 lines were not understood:"),
    QT_TRANSLATE_NOOP("CoreMessage", "  add: %1"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 skipped as already held:"),
    QT_TRANSLATE_NOOP("CoreMessage", "  %1: the same description, for whom and date as one held"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 left out: the to-do table is full:"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 left out (--with-days takes them as yearly to-dos)."),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 left out (only to-dos come in)."),
    QT_TRANSLATE_NOOP("CoreMessage", "Problem: %1"),
    // A sentence that ends in a full stop, when nothing longer fits it: its
    // words are looked up without the stop.
    QT_TRANSLATE_NOOP("CoreMessage", "%1."),
    // The alarms that rang.
    QT_TRANSLATE_NOOP("CoreMessage",
                      "\"%1\" is not a list of the alarms that rang; it was left as it is."),
    // The rules of the name-day calendar.
    QT_TRANSLATE_NOOP("CoreMessage", "%1, or %2 when %1 falls on or before Easter Sunday"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 day before Easter"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 days before Easter"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 day after Easter"),
    QT_TRANSLATE_NOOP("CoreMessage", "%1 days after Easter"),
};

// Whole messages and pieces without anything filled in; only their
// translation is looked up, so they are listed for lupdate alone.
[[maybe_unused]] constexpr const char* kFixed[] = {
    QT_TRANSLATE_NOOP("CoreMessage", "The data file could not be read."),
    QT_TRANSLATE_NOOP("CoreMessage", "The text is not valid UTF-8 and cannot be stored."),
    QT_TRANSLATE_NOOP("CoreMessage", "it is a directory, not a file"),
    QT_TRANSLATE_NOOP("CoreMessage", "it is a pipe (FIFO), not a file"),
    QT_TRANSLATE_NOOP("CoreMessage", "it is a device, not a file"),
    QT_TRANSLATE_NOOP("CoreMessage", "it is a socket, not a file"),
    QT_TRANSLATE_NOOP("CoreMessage", "it is not a regular file"),
    QT_TRANSLATE_NOOP("CoreMessage", "it is a symbolic link to a file that does not exist"),
    QT_TRANSLATE_NOOP("CoreMessage", "its permissions allow no writing"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot follow its symbolic link"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot look at it"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot look at the new file"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot create a file in its folder"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot keep its owner and group"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot keep its permissions"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot set its permissions"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot replace it"),
    QT_TRANSLATE_NOOP("CoreMessage", "cannot open it"),
    QT_TRANSLATE_NOOP("CoreMessage", "writing failed"),
    QT_TRANSLATE_NOOP("CoreMessage", "writing to disk failed"),
    QT_TRANSLATE_NOOP("CoreMessage", "the environment"),
    QT_TRANSLATE_NOOP("CoreMessage", "the data"),
    QT_TRANSLATE_NOOP("CoreMessage", "an unusable address"),
    QT_TRANSLATE_NOOP("CoreMessage", "address-book"),
    QT_TRANSLATE_NOOP("CoreMessage", "calendar"),
    QT_TRANSLATE_NOOP("CoreMessage", "The server's answer is not XML."),
    QT_TRANSLATE_NOOP("CoreMessage", "The server's answer is not a WebDAV multistatus."),
    QT_TRANSLATE_NOOP(
        "CoreMessage",
        "The server's answer declares a document type (DOCTYPE), which the sync does not read."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The server's answer refers to an entity, which the sync does not read."),
    QT_TRANSLATE_NOOP("CoreMessage", "The XML library could not be started."),
    QT_TRANSLATE_NOOP("CoreMessage", "the user's principal"),
    QT_TRANSLATE_NOOP("CoreMessage", "the address-book home"),
    QT_TRANSLATE_NOOP("CoreMessage", "the calendar home"),
    QT_TRANSLATE_NOOP("CoreMessage", "an address book"),
    QT_TRANSLATE_NOOP("CoreMessage", "a calendar"),
    QT_TRANSLATE_NOOP("CoreMessage", "The sync was cancelled."),
    QT_TRANSLATE_NOOP("CoreMessage", "contacts"),
    QT_TRANSLATE_NOOP("CoreMessage", "to-dos"),
    QT_TRANSLATE_NOOP("CoreMessage", "Contact"),
    QT_TRANSLATE_NOOP("CoreMessage", "To-do"),
    QT_TRANSLATE_NOOP("CoreMessage", "code page 1253"),
    QT_TRANSLATE_NOOP("CoreMessage", "it is a symbolic link"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "it is a symbolic link that leads to no file, so it was not followed"),
    QT_TRANSLATE_NOOP("CoreMessage", "Not synced"),
    QT_TRANSLATE_NOOP("CoreMessage", "Not held (the to-do comes in without it):"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "What the last sync remembered is set aside: both sides are merged, and "
                      "nothing is deleted."),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "The server or the user changed since the last sync: both sides are merged, "
                      "and nothing is deleted."),
    QT_TRANSLATE_NOOP("CoreMessage", "contact"),
    QT_TRANSLATE_NOOP("CoreMessage", "to-do"),
    QT_TRANSLATE_NOOP("CoreMessage",
                      "No sync server is set: give its address in ALMANOX_DAV_URL (and the login "
                      "in ALMANOX_DAV_USER and ALMANOX_DAV_PASSWORD), in the environment or the "
                      "settings file."),
    QT_TRANSLATE_NOOP("CoreMessage", "The sync was cancelled; the next sync finishes it."),
    QT_TRANSLATE_NOOP("CoreMessage", "Saturday of the first week of Lent"),
    QT_TRANSLATE_NOOP("CoreMessage", "first Sunday of Lent"),
    QT_TRANSLATE_NOOP("CoreMessage", "Saturday before Palm Sunday"),
    QT_TRANSLATE_NOOP("CoreMessage", "Palm Sunday"),
    QT_TRANSLATE_NOOP("CoreMessage", "Easter Sunday"),
    QT_TRANSLATE_NOOP("CoreMessage", "Easter Monday"),
    QT_TRANSLATE_NOOP("CoreMessage", "Easter Tuesday"),
    QT_TRANSLATE_NOOP("CoreMessage", "Friday after Easter"),
    QT_TRANSLATE_NOOP("CoreMessage", "Sunday after Easter"),
    QT_TRANSLATE_NOOP("CoreMessage", "second Sunday after Easter"),
    // The system's reasons most often met (the C library's words).
    QT_TRANSLATE_NOOP("CoreMessage", "No such file or directory"),
    QT_TRANSLATE_NOOP("CoreMessage", "Permission denied"),
    QT_TRANSLATE_NOOP("CoreMessage", "Operation not permitted"),
    QT_TRANSLATE_NOOP("CoreMessage", "No space left on device"),
    QT_TRANSLATE_NOOP("CoreMessage", "File too large"),
    QT_TRANSLATE_NOOP("CoreMessage", "Read-only file system"),
    QT_TRANSLATE_NOOP("CoreMessage", "Is a directory"),
    QT_TRANSLATE_NOOP("CoreMessage", "Not a directory"),
    QT_TRANSLATE_NOOP("CoreMessage", "Disk quota exceeded"),
    QT_TRANSLATE_NOOP("CoreMessage", "Input/output error"),
    QT_TRANSLATE_NOOP("CoreMessage", "Too many levels of symbolic links"),
    QT_TRANSLATE_NOOP("CoreMessage", "File exists"),
    QT_TRANSLATE_NOOP("CoreMessage", "Device or resource busy"),
    QT_TRANSLATE_NOOP("CoreMessage", "Text file busy"),
    QT_TRANSLATE_NOOP("CoreMessage", "Invalid argument"),
};

struct Pattern {
  const char* english;
  QRegularExpression match;
  qsizetype ownLength;  // the form's text without its placeholders
};

const std::vector<Pattern>& patterns() {
  static const std::vector<Pattern> list = [] {
    std::vector<Pattern> out;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const char* form : kForms) {
      const QString text = QString::fromUtf8(form);
      QString expression = QStringLiteral("^");
      qsizetype at = 0;
      for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        expression += QRegularExpression::escape(text.mid(at, m.capturedStart() - at));
        // A form that begins with a piece wraps a sentence: the piece reaches
        // to the last place the form's own words fit ("%1, %2 held back").
        expression += m.capturedStart() == 0 ? QStringLiteral("(.*)") : QStringLiteral("(.*?)");
        at = m.capturedEnd();
      }
      expression += QRegularExpression::escape(text.mid(at)) + QStringLiteral("\\z");
      QString own = text;
      own.remove(placeholder);
      out.push_back(Pattern{
          form, QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption),
          own.size()});
    }
    return out;
  }();
  return list;
}

// %1 ... %9 of `form` replaced by the pieces, in one pass, so that a "%" in
// a piece is never taken for a placeholder.
QString filled(const QString& form, const QStringList& pieces) {
  QString out;
  out.reserve(form.size() + 64);
  for (qsizetype i = 0; i < form.size(); ++i) {
    if (form[i] == QLatin1Char('%') && i + 1 < form.size() && form[i + 1].isDigit()) {
      const int n = form[i + 1].digitValue();
      if (n >= 1 && n <= pieces.size()) {
        out += pieces[n - 1];
        ++i;
        continue;
      }
    }
    out += form[i];
  }
  return out;
}

QString translated(const QString& english, int depth) {
  if (english.isEmpty() || depth > 4) return english;
  const QByteArray utf8 = english.toUtf8();
  const QString whole = QCoreApplication::translate(kContext, utf8.constData());
  if (whole != english) return whole;
  const Pattern* best = nullptr;
  QRegularExpressionMatch bestMatch;
  for (const Pattern& pattern : patterns()) {
    QRegularExpressionMatch m = pattern.match.match(english);
    if (m.hasMatch() && (!best || pattern.ownLength > best->ownLength)) {
      best = &pattern;
      bestMatch = std::move(m);
    }
  }
  if (!best) {
    // A report of several lines is told line by line.
    if (english.contains(QLatin1Char('\n'))) {
      QStringList lines = english.split(QLatin1Char('\n'));
      for (QString& line : lines) line = translated(line, depth + 1);
      return lines.join(QLatin1Char('\n'));
    }
    return english;
  }
  QStringList pieces;
  for (int i = 1; i <= bestMatch.lastCapturedIndex(); ++i) {
    pieces << translated(bestMatch.captured(i), depth + 1);
  }
  return filled(QCoreApplication::translate(kContext, best->english), pieces);
}

}  // namespace

QString translatedCoreMessage(const QString& english) { return translated(english, 0); }

}  // namespace almanox::gui
