<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el">
<context>
    <name>AlarmClock</name>
    <message>
        <source>To do</source>
        <translation>Εργασία</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 στις %2</translation>
    </message>
    <message>
        <source>For whom: %1</source>
        <translation>Για ποιον: %1</translation>
    </message>
    <message>
        <source>The entry of this alarm is no longer in the to-do list.</source>
        <translation>Η εγγραφή αυτής της ειδοποίησης δεν υπάρχει πια στη λίστα εργασιών.</translation>
    </message>
    <message>
        <source>What rang today is not remembered: after a restart today&apos;s alarms may ring again.</source>
        <translation>Δεν κρατείται ποιες ειδοποιήσεις χτύπησαν σήμερα: μετά από επανεκκίνηση οι σημερινές ειδοποιήσεις μπορεί να χτυπήσουν ξανά.</translation>
    </message>
</context>
<context>
    <name>AlarmWindow</name>
    <message>
        <source>Alarm</source>
        <translation>Ειδοποίηση</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
</context>
<context>
    <name>CalendarPrinting</name>
    <message>
        <source>Print preview: %1</source>
        <translation>Προεπισκόπηση εκτύπωσης: %1</translation>
    </message>
    <message>
        <source>%1 saved as PDF: %2</source>
        <translation>%1 αποθηκεύτηκε ως PDF: %2</translation>
    </message>
    <message>
        <source>%1 sent to the printer %2</source>
        <translation>%1 στάλθηκε στον εκτυπωτή %2</translation>
    </message>
    <message>
        <source>Save %1 as PDF</source>
        <translation>Αποθήκευση %1 ως PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Αρχεία PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF was not written.</source>
        <translation>Το PDF δεν γράφτηκε.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>usage: almanox [--help] [--version] [--in-data-folder] [Qt options]

Portable Almanox: an address book and a to-do list with reminders.
Keeps its data in &quot;info.alx&quot; in the directory it is started from.

options:
  -h, --help        print this help and exit
  --version         print the version and exit
  --in-data-folder  start in $XDG_DATA_HOME/almanox (by default
                    ~/.local/share/almanox), made when missing,
                    instead of the current directory (the menu
                    entry does this)

Qt&apos;s own options (-platform, -style, ...) are taken as well.
almanox-cli runs the same organiser from a terminal (man almanox-cli).
</source>
        <translation>χρήση: almanox [--help] [--version] [--in-data-folder] [επιλογές του Qt]

Portable Almanox: ευρετήριο επαφών και λίστα εργασιών με υπενθυμίσεις.
Κρατά τα δεδομένα του στο &quot;info.alx&quot; στον φάκελο από τον οποίο ξεκινά.

επιλογές:
  -h, --help        εμφανίζει αυτή τη βοήθεια και τερματίζει
  --version         εμφανίζει την έκδοση και τερματίζει
  --in-data-folder  ξεκινά στο $XDG_DATA_HOME/almanox (αλλιώς στο
                    ~/.local/share/almanox), που φτιάχνεται αν λείπει,
                    αντί για τον τρέχοντα φάκελο (έτσι το ξεκινά
                    το μενού)

Δέχεται και τις επιλογές του ίδιου του Qt (-platform, -style, ...).
Το almanox-cli τρέχει το ίδιο ημερολόγιο από τερματικό (man almanox-cli).
</translation>
    </message>
    <message>
        <source>Neither XDG_DATA_HOME nor HOME names a folder, so the data folder cannot be found.</source>
        <translation>Ούτε το XDG_DATA_HOME ούτε το HOME ορίζουν φάκελο, οπότε ο φάκελος δεδομένων δεν βρίσκεται.</translation>
    </message>
    <message>
        <source>The data folder &quot;%1&quot; could not be made (%2).</source>
        <translation>Ο φάκελος δεδομένων &quot;%1&quot; δεν μπόρεσε να δημιουργηθεί (%2).</translation>
    </message>
    <message>
        <source>The data folder &quot;%1&quot; could not be entered (%2).</source>
        <translation>Δεν ήταν δυνατή η είσοδος στον φάκελο δεδομένων &quot;%1&quot; (%2).</translation>
    </message>
</context>
<context>
    <name>ContactEditorView</name>
    <message>
        <source>That text is %1 characters long; the notes hold at most %2. Nothing was pasted.</source>
        <translation>Το κείμενο αυτό έχει μήκος %1 χαρακτήρες· οι σημειώσεις χωρούν το πολύ %2. Δεν επικολλήθηκε τίποτα.</translation>
    </message>
</context>
<context>
    <name>CoreMessage</name>
    <message>
        <source>the file is read-only (%1)</source>
        <translation>το αρχείο είναι μόνο για ανάγνωση (%1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was saved. It had %2 other name (a hard link), which keeps the earlier content; only &quot;%3&quot; holds what was saved now.</source>
        <translation>Το &quot;%1&quot; αποθηκεύτηκε. Είχε %2 ακόμη όνομα (σκληρό σύνδεσμο), που κρατά το προηγούμενο περιεχόμενο· μόνο το &quot;%3&quot; έχει ό,τι αποθηκεύτηκε τώρα.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was saved. It had %2 other names (hard links), which keep the earlier content; only &quot;%3&quot; holds what was saved now.</source>
        <translation>Το &quot;%1&quot; αποθηκεύτηκε. Είχε %2 ακόμη ονόματα (σκληρούς συνδέσμους), που κρατούν το προηγούμενο περιεχόμενο· μόνο το &quot;%3&quot; έχει ό,τι αποθηκεύτηκε τώρα.</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: %2.</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση του &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>%1 (after %2 bytes)</source>
        <translation>%1 (μετά από %2 bytes)</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, more than any data file holds</source>
        <translation>είναι μεγαλύτερο από %1 MiB, περισσότερο απ&apos; όσο χωρά οποιοδήποτε αρχείο δεδομένων</translation>
    </message>
    <message>
        <source>%1 The organiser is read-only: nothing is saved, deleted, backed up or exported until it is started again with a file it can read.</source>
        <translation>%1 Το ημερολόγιο είναι μόνο για ανάγνωση: τίποτα δεν αποθηκεύεται, δεν διαγράφεται, δεν αντιγράφεται και δεν εξάγεται, μέχρι να ξεκινήσει ξανά με αρχείο που μπορεί να διαβάσει.</translation>
    </message>
    <message>
        <source>Could not keep the unreadable lines of &quot;%1&quot; in &quot;%2&quot; (%3: %4). The data file is not rewritten, which would drop them.</source>
        <translation>Δεν ήταν δυνατό να φυλαχτούν οι γραμμές του &quot;%1&quot; που δεν διαβάστηκαν στο &quot;%2&quot; (%3: %4). Το αρχείο δεδομένων δεν ξαναγράφεται, γιατί έτσι θα χάνονταν.</translation>
    </message>
    <message>
        <source>Could not keep the unreadable lines of &quot;%1&quot; in &quot;%2&quot;: it is not a regular file. The data file is not rewritten, which would drop them.</source>
        <translation>Δεν ήταν δυνατό να φυλαχτούν οι γραμμές του &quot;%1&quot; που δεν διαβάστηκαν στο &quot;%2&quot;: δεν είναι κανονικό αρχείο. Το αρχείο δεδομένων δεν ξαναγράφεται, γιατί έτσι θα χάνονταν.</translation>
    </message>
    <message>
        <source>%1. Everything else was loaded; that line was added to %2 before anything is saved.</source>
        <translation>%1. Όλα τα άλλα φορτώθηκαν· η γραμμή αυτή προστέθηκε στο %2 πριν αποθηκευτεί οτιδήποτε.</translation>
    </message>
    <message>
        <source>%1. Everything else was loaded; those lines were added to %2 before anything is saved.</source>
        <translation>%1. Όλα τα άλλα φορτώθηκαν· οι γραμμές αυτές προστέθηκαν στο %2 πριν αποθηκευτεί οτιδήποτε.</translation>
    </message>
    <message>
        <source>%1 of %2 could not be read (first: line %3); %4 gave a field that a later line gives again (the later value was loaded)</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση: %1 του %2 (πρώτη: η γραμμή %3)· %4 έδωσε πεδίο που δίνει ξανά μια επόμενη γραμμή (φορτώθηκε η επόμενη τιμή)</translation>
    </message>
    <message>
        <source>%1 of %2 could not be read (first: line %3); %4 gave fields that later lines give again (the later value was loaded)</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση: %1 του %2 (πρώτη: η γραμμή %3)· %4 έδωσαν πεδία που δίνουν ξανά επόμενες γραμμές (φορτώθηκε η επόμενη τιμή)</translation>
    </message>
    <message>
        <source>%1 of %2 could not be read (first: line %3)</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση: %1 του %2 (πρώτη: η γραμμή %3)</translation>
    </message>
    <message>
        <source>%1 of %2 gave a field that a later line gives again (the later value was loaded)</source>
        <translation>%1 του %2 έδωσε πεδίο που δίνει ξανά μια επόμενη γραμμή (φορτώθηκε η επόμενη τιμή)</translation>
    </message>
    <message>
        <source>%1 of %2 gave fields that later lines give again (the later value was loaded)</source>
        <translation>%1 του %2 έδωσαν πεδία που δίνουν ξανά επόμενες γραμμές (φορτώθηκε η επόμενη τιμή)</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 γραμμές</translation>
    </message>
    <message>
        <source>%1 line</source>
        <translation>%1 γραμμή</translation>
    </message>
    <message>
        <source>Problem %1 - %2</source>
        <translation>Πρόβλημα %1 - %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the data file &quot;%2&quot; itself; it was not written over.</source>
        <translation>Το &quot;%1&quot; είναι το ίδιο το αρχείο δεδομένων &quot;%2&quot;· δεν γράφτηκε από πάνω.</translation>
    </message>
    <message>
        <source>The character %1(%2) cannot be stored: the organiser keeps its texts in the Greek code page 1253, which has no such character.</source>
        <translation>Ο χαρακτήρας %1(%2) δεν μπορεί να αποθηκευτεί: το ημερολόγιο κρατά τα κείμενά του στην ελληνική κωδικοσελίδα 1253, που δεν έχει τέτοιον χαρακτήρα.</translation>
    </message>
    <message>
        <source>Line %1 of the settings file %2 is not NAME=value; it is ignored.</source>
        <translation>Η γραμμή %1 του αρχείου ρυθμίσεων %2 δεν είναι της μορφής ΟΝΟΜΑ=τιμή· αγνοείται.</translation>
    </message>
    <message>
        <source>%1 in the settings file %2 is not a setting; it is ignored.</source>
        <translation>Το %1 στο αρχείο ρυθμίσεων %2 δεν είναι ρύθμιση· αγνοείται.</translation>
    </message>
    <message>
        <source>%1 from %2 holds a user name or password, which it must not. The online services are off until it is mended.</source>
        <translation>Το %1 από %2 περιέχει όνομα χρήστη ή κωδικό, πράγμα που δεν επιτρέπεται. Οι διαδικτυακές υπηρεσίες είναι κλειστές μέχρι να διορθωθεί.</translation>
    </message>
    <message>
        <source>%1 from %2 (&quot;%3&quot;) is not an http:// or https:// address with a host. The online services are off until it is mended.</source>
        <translation>Το %1 από %2 (&quot;%3&quot;) δεν είναι διεύθυνση http:// ή https:// με όνομα υπολογιστή. Οι διαδικτυακές υπηρεσίες είναι κλειστές μέχρι να διορθωθεί.</translation>
    </message>
    <message>
        <source>%1 from %2 (&quot;%3&quot;) is not a number of seconds from 0.001 to 3600; %4 s is used.</source>
        <translation>Το %1 από %2 (&quot;%3&quot;) δεν είναι αριθμός δευτερολέπτων από 0.001 έως 3600· χρησιμοποιούνται %4 s.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read (%2).</source>
        <translation>Το αρχείο ρυθμίσεων %1 δεν διαβάστηκε (%2).</translation>
    </message>
    <message>
        <source>The data file could not be read.</source>
        <translation>Το αρχείο δεδομένων δεν διαβάστηκε.</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8 and cannot be stored.</source>
        <translation>Το κείμενο δεν είναι έγκυρο UTF-8 και δεν μπορεί να αποθηκευτεί.</translation>
    </message>
    <message>
        <source>it is a directory, not a file</source>
        <translation>είναι φάκελος, όχι αρχείο</translation>
    </message>
    <message>
        <source>it is a pipe (FIFO), not a file</source>
        <translation>είναι σωλήνας (FIFO), όχι αρχείο</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>είναι συσκευή, όχι αρχείο</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>είναι υποδοχή (socket), όχι αρχείο</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>δεν είναι κανονικό αρχείο</translation>
    </message>
    <message>
        <source>it is a symbolic link to a file that does not exist</source>
        <translation>είναι συμβολικός σύνδεσμος προς αρχείο που δεν υπάρχει</translation>
    </message>
    <message>
        <source>its permissions allow no writing</source>
        <translation>τα δικαιώματά του δεν επιτρέπουν εγγραφή</translation>
    </message>
    <message>
        <source>cannot follow its symbolic link</source>
        <translation>δεν είναι δυνατό να ακολουθηθεί ο συμβολικός του σύνδεσμος</translation>
    </message>
    <message>
        <source>cannot look at it</source>
        <translation>δεν είναι δυνατό να εξεταστεί</translation>
    </message>
    <message>
        <source>cannot look at the new file</source>
        <translation>δεν είναι δυνατό να εξεταστεί το νέο αρχείο</translation>
    </message>
    <message>
        <source>cannot create a file in its folder</source>
        <translation>δεν είναι δυνατό να δημιουργηθεί αρχείο στον φάκελό του</translation>
    </message>
    <message>
        <source>cannot keep its owner and group</source>
        <translation>δεν είναι δυνατό να διατηρηθούν ο κάτοχος και η ομάδα του</translation>
    </message>
    <message>
        <source>cannot keep its permissions</source>
        <translation>δεν είναι δυνατό να διατηρηθούν τα δικαιώματά του</translation>
    </message>
    <message>
        <source>cannot set its permissions</source>
        <translation>δεν είναι δυνατό να οριστούν τα δικαιώματά του</translation>
    </message>
    <message>
        <source>cannot replace it</source>
        <translation>δεν είναι δυνατό να αντικατασταθεί</translation>
    </message>
    <message>
        <source>cannot open it</source>
        <translation>δεν είναι δυνατό να ανοίξει</translation>
    </message>
    <message>
        <source>writing failed</source>
        <translation>η εγγραφή απέτυχε</translation>
    </message>
    <message>
        <source>writing to disk failed</source>
        <translation>η εγγραφή στον δίσκο απέτυχε</translation>
    </message>
    <message>
        <source>the environment</source>
        <translation>το περιβάλλον</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Δεν υπάρχει τέτοιο αρχείο ή φάκελος</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Δεν επιτρέπεται η πρόσβαση</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Η λειτουργία δεν επιτρέπεται</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Δεν έμεινε χώρος στη συσκευή</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Πολύ μεγάλο αρχείο</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Σύστημα αρχείων μόνο για ανάγνωση</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Είναι φάκελος</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Δεν είναι φάκελος</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Ξεπεράστηκε το όριο χώρου στον δίσκο</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Σφάλμα εισόδου/εξόδου</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Πάρα πολλά επίπεδα συμβολικών συνδέσμων</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Το αρχείο υπάρχει</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Η συσκευή ή ο πόρος είναι απασχολημένος</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Το αρχείο εκτελείται</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Μη έγκυρη παράμετρος</translation>
    </message>
    <message>
        <source>%1, or %2 when %1 falls on or before Easter Sunday</source>
        <translation>%1, ή %2 όταν η %1 πέφτει την Κυριακή του Πάσχα ή νωρίτερα</translation>
    </message>
    <message>
        <source>%1 day before Easter</source>
        <translation>%1 ημέρα πριν από το Πάσχα</translation>
    </message>
    <message>
        <source>%1 days before Easter</source>
        <translation>%1 ημέρες πριν από το Πάσχα</translation>
    </message>
    <message>
        <source>%1 day after Easter</source>
        <translation>%1 ημέρα μετά το Πάσχα</translation>
    </message>
    <message>
        <source>%1 days after Easter</source>
        <translation>%1 ημέρες μετά το Πάσχα</translation>
    </message>
    <message>
        <source>Saturday of the first week of Lent</source>
        <translation>Σάββατο της Α&apos; εβδομάδας των Νηστειών</translation>
    </message>
    <message>
        <source>first Sunday of Lent</source>
        <translation>Κυριακή της Ορθοδοξίας</translation>
    </message>
    <message>
        <source>Saturday before Palm Sunday</source>
        <translation>Σάββατο του Λαζάρου</translation>
    </message>
    <message>
        <source>Palm Sunday</source>
        <translation>Κυριακή των Βαΐων</translation>
    </message>
    <message>
        <source>Easter Sunday</source>
        <translation>Κυριακή του Πάσχα</translation>
    </message>
    <message>
        <source>Easter Monday</source>
        <translation>Δευτέρα του Πάσχα</translation>
    </message>
    <message>
        <source>Easter Tuesday</source>
        <translation>Τρίτη του Πάσχα</translation>
    </message>
    <message>
        <source>Friday after Easter</source>
        <translation>Παρασκευή της Διακαινησίμου</translation>
    </message>
    <message>
        <source>Sunday after Easter</source>
        <translation>Κυριακή του Θωμά</translation>
    </message>
    <message>
        <source>second Sunday after Easter</source>
        <translation>Κυριακή των Μυροφόρων</translation>
    </message>
    <message>
        <source>%1 The previous file was left as it was.</source>
        <translation>%1 Το προηγούμενο αρχείο έμεινε όπως ήταν.</translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot; in the folder &quot;%2&quot; (%3: %4).</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση του &quot;%1&quot; στον φάκελο &quot;%2&quot; (%3: %4).</translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot; in the folder &quot;%2&quot;: %3.</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση του &quot;%1&quot; στον φάκελο &quot;%2&quot;: %3.</translation>
    </message>
    <message>
        <source>the settings file %1</source>
        <translation>το αρχείο ρυθμίσεων %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list of the alarms that rang; it was left as it is.</source>
        <translation>Το &quot;%1&quot; δεν είναι λίστα των ειδοποιήσεων που χτύπησαν· αφέθηκε όπως είναι.</translation>
    </message>
    <message>
        <source>Synced: %1 sent, %2 fetched, %3 merged</source>
        <translation>Συγχρονισμός: %1 στάλθηκαν, %2 λήφθηκαν, %3 ενώθηκαν</translation>
    </message>
    <message>
        <source>%1, %2 conflicts (both kept)</source>
        <translation>%1, %2 συγκρούσεις (κρατήθηκαν και οι δύο)</translation>
    </message>
    <message>
        <source>%1, %2 held back</source>
        <translation>%1, %2 κρατήθηκαν πίσω</translation>
    </message>
    <message>
        <source>%1; not finished: %2</source>
        <translation>%1· δεν ολοκληρώθηκε: %2</translation>
    </message>
    <message>
        <source>%1; not finished.</source>
        <translation>%1· δεν ολοκληρώθηκε.</translation>
    </message>
    <message>
        <source>Not synced: %1</source>
        <translation>Δεν έγινε συγχρονισμός: %1</translation>
    </message>
    <message>
        <source>%1 Nothing was synced.</source>
        <translation>%1 Δεν συγχρονίστηκε τίποτα.</translation>
    </message>
    <message>
        <source>Contact &quot;%1&quot; does not match its checksum; open it in the contact editor and save it, then sync. Nothing was synced.</source>
        <translation>Η επαφή &quot;%1&quot; δεν ταιριάζει με το άθροισμα ελέγχου της· ανοίξτε την στην καρτέλα επαφής και αποθηκεύστε την, και μετά συγχρονίστε. Δεν συγχρονίστηκε τίποτα.</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Not synced</source>
        <translation>Δεν έγινε συγχρονισμός</translation>
    </message>
    <message>
        <source>No sync server is set: give its address in ALMANOX_DAV_URL (and the login in ALMANOX_DAV_USER and ALMANOX_DAV_PASSWORD), in the environment or the settings file.</source>
        <translation>Δεν έχει οριστεί διακομιστής συγχρονισμού: δώστε τη διεύθυνσή του στο ALMANOX_DAV_URL (και τα στοιχεία σύνδεσης στα ALMANOX_DAV_USER και ALMANOX_DAV_PASSWORD), στο περιβάλλον ή στο αρχείο ρυθμίσεων.</translation>
    </message>
    <message>
        <source>The sync was cancelled; the next sync finishes it.</source>
        <translation>Ο συγχρονισμός ακυρώθηκε· ο επόμενος συγχρονισμός θα τον ολοκληρώσει.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is text in %2, not in code page 1253 (Greek), the only encoding the organiser reads. Nothing was read from it, and it is not written over.</source>
        <translation>Το &quot;%1&quot; είναι κείμενο σε %2, όχι στην κωδικοσελίδα 1253 (ελληνικά), τη μόνη κωδικοποίηση που διαβάζει το ημερολόγιο. Δεν διαβάστηκε τίποτα από αυτό, και δεν γράφεται από πάνω.</translation>
    </message>
    <message>
        <source>%1 with a byte-order mark</source>
        <translation>%1 με σήμανση σειράς byte</translation>
    </message>
    <message>
        <source>Not one of the %1 of &quot;%2&quot; could be read: it is not a data file of the organiser, or it is damaged throughout. It is not written over.</source>
        <translation>Δεν διαβάστηκε καμία από τις %1 του &quot;%2&quot;: δεν είναι αρχείο δεδομένων του ημερολογίου, ή είναι κατεστραμμένο σε όλη του την έκταση. Δεν γράφεται από πάνω.</translation>
    </message>
    <message>
        <source>%1 The unreadable lines could not be kept, so the data file is not rewritten, which would drop them.</source>
        <translation>%1 Οι γραμμές που δεν διαβάστηκαν δεν ήταν δυνατό να φυλαχτούν, οπότε το αρχείο δεδομένων δεν ξαναγράφεται, γιατί έτσι θα χάνονταν.</translation>
    </message>
    <message>
        <source>%1 %2, field %3, holds a line break, which would end its line in the file early and turn the rest into a line of its own. Nothing was written.</source>
        <translation>%1 %2, πεδίο %3: περιέχει αλλαγή γραμμής, που θα τελείωνε νωρίς τη γραμμή του στο αρχείο και θα έκανε το υπόλοιπο γραμμή από μόνο του. Δεν γράφτηκε τίποτα.</translation>
    </message>
    <message>
        <source>The data file would be %1 bytes long, larger than the %2 MiB it can be read back from. Nothing was written; shorten or delete the longest entry.</source>
        <translation>Το αρχείο δεδομένων θα είχε μήκος %1 bytes, περισσότερο από τα %2 MiB από τα οποία μπορεί να ξαναδιαβαστεί. Δεν γράφτηκε τίποτα· συντομεύστε ή διαγράψτε τη μεγαλύτερη εγγραφή.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not there.</source>
        <translation>Το &quot;%1&quot; δεν υπάρχει.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; changed since it was looked at.</source>
        <translation>Το &quot;%1&quot; άλλαξε αφότου εξετάστηκε.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in code page 1253.</source>
        <translation>Το &quot;%1&quot; είναι ήδη στην κωδικοσελίδα 1253.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not valid %2 throughout.</source>
        <translation>Το &quot;%1&quot; δεν είναι έγκυρο %2 σε όλη του την έκταση.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be converted to code page 1253: %2</source>
        <translation>Το &quot;%1&quot; δεν μπορεί να μετατραπεί στην κωδικοσελίδα 1253: %2</translation>
    </message>
    <message>
        <source>The original of &quot;%1&quot; could not be kept as &quot;%2&quot; (%3), so it was not converted.</source>
        <translation>Το πρωτότυπο του &quot;%1&quot; δεν ήταν δυνατό να κρατηθεί ως &quot;%2&quot; (%3), οπότε δεν μετατράπηκε.</translation>
    </message>
    <message>
        <source>Nothing was written to &quot;%1&quot;: %2.</source>
        <translation>Δεν γράφτηκε τίποτα στο &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>it is a symbolic link that belongs to another user (user id %1), so it was not followed</source>
        <translation>είναι συμβολικός σύνδεσμος που ανήκει σε άλλον χρήστη (αριθμός χρήστη %1), οπότε δεν ακολουθήθηκε</translation>
    </message>
    <message>
        <source>it is a symbolic link to &quot;%1&quot;, outside its folder, so it was not followed</source>
        <translation>είναι συμβολικός σύνδεσμος προς το &quot;%1&quot;, έξω από τον φάκελό του, οπότε δεν ακολουθήθηκε</translation>
    </message>
    <message>
        <source>the data</source>
        <translation>τα δεδομένα</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Επαφή</translation>
    </message>
    <message>
        <source>To-do</source>
        <translation>Εργασία</translation>
    </message>
    <message>
        <source>code page 1253</source>
        <translation>κωδικοσελίδα 1253</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>είναι συμβολικός σύνδεσμος</translation>
    </message>
    <message>
        <source>it is a symbolic link that leads to no file, so it was not followed</source>
        <translation>είναι συμβολικός σύνδεσμος που δεν οδηγεί σε αρχείο, οπότε δεν ακολουθήθηκε</translation>
    </message>
    <message>
        <source>%1: sent %2, fetched %3, merged %4, deleted here %5, deleted on the server %6, conflicts %7</source>
        <translation>%1: στάλθηκαν %2, λήφθηκαν %3, ενώθηκαν %4, διαγράφηκαν εδώ %5, διαγράφηκαν στον διακομιστή %6, συγκρούσεις %7</translation>
    </message>
    <message>
        <source>  held back: %1</source>
        <translation>  κρατήθηκε πίσω: %1</translation>
    </message>
    <message>
        <source>  stopped: %1</source>
        <translation>  σταμάτησε: %1</translation>
    </message>
    <message>
        <source>%1 requests; everything is in sync.</source>
        <translation>%1 αιτήματα· όλα είναι συγχρονισμένα.</translation>
    </message>
    <message>
        <source>%1 requests; not everything is in sync.</source>
        <translation>%1 αιτήματα· δεν είναι όλα συγχρονισμένα.</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>επαφές</translation>
    </message>
    <message>
        <source>to-dos</source>
        <translation>εργασίες</translation>
    </message>
    <message>
        <source>  fetched %1 (changed on the server)</source>
        <translation>  λήφθηκε το %1 (άλλαξε στον διακομιστή)</translation>
    </message>
    <message>
        <source>  fetched %1 (new on the server)</source>
        <translation>  λήφθηκε το %1 (νέο στον διακομιστή)</translation>
    </message>
    <message>
        <source>  sent %1 (changed here)</source>
        <translation>  στάλθηκε το %1 (άλλαξε εδώ)</translation>
    </message>
    <message>
        <source>  sent %1 (new here)</source>
        <translation>  στάλθηκε το %1 (νέο εδώ)</translation>
    </message>
    <message>
        <source>  merged %1 (held here and on the server)</source>
        <translation>  ενώθηκε το %1 (υπάρχει εδώ και στον διακομιστή)</translation>
    </message>
    <message>
        <source>  deleted here %1 (deleted on the server)</source>
        <translation>  διαγράφηκε εδώ το %1 (διαγράφηκε στον διακομιστή)</translation>
    </message>
    <message>
        <source>  deleted on the server &quot;%1&quot; (deleted here)</source>
        <translation>  διαγράφηκε στον διακομιστή το &quot;%1&quot; (διαγράφηκε εδώ)</translation>
    </message>
    <message>
        <source>    merged into its card on the server, which keeps what the fields cannot hold</source>
        <translation>    ενώθηκε με την κάρτα του στον διακομιστή, που κρατά ό,τι δεν χωρά στα πεδία</translation>
    </message>
    <message>
        <source>  kept %1: deleted here, but changed on the server since; it is back here</source>
        <translation>  κρατήθηκε το %1: διαγράφηκε εδώ, αλλά άλλαξε από τότε στον διακομιστή· είναι ξανά εδώ</translation>
    </message>
    <message>
        <source>  kept %1: deleted on the server, but changed here since; it was sent again</source>
        <translation>  κρατήθηκε το %1: διαγράφηκε στον διακομιστή, αλλά άλλαξε από τότε εδώ· στάλθηκε ξανά</translation>
    </message>
    <message>
        <source>%1 changed on the server during the sync; the next sync takes both versions in.</source>
        <translation>Το %1 άλλαξε στον διακομιστή κατά τον συγχρονισμό· ο επόμενος συγχρονισμός θα πάρει και τις δύο εκδοχές.</translation>
    </message>
    <message>
        <source>%1 changed on the server during the sync; the next sync merges it.</source>
        <translation>Το %1 άλλαξε στον διακομιστή κατά τον συγχρονισμό· ο επόμενος συγχρονισμός θα το ενώσει.</translation>
    </message>
    <message>
        <source>%1 was not sent: the server holds another item under its name; the next sync tries again.</source>
        <translation>Το %1 δεν στάλθηκε: ο διακομιστής έχει άλλο στοιχείο με το όνομά του· ο επόμενος συγχρονισμός θα ξαναδοκιμάσει.</translation>
    </message>
    <message>
        <source>%1 was not taken in: all %2 %3 slots are used.</source>
        <translation>Το %1 δεν μπήκε: και οι %2 θέσεις για %3 χρησιμοποιούνται.</translation>
    </message>
    <message>
        <source>%1 %2 were synced last time, and there are none here now. Nothing was deleted on the server. If they were meant to go, sync again and say to go on (almanox-cli sync --allow-empty).</source>
        <translation>%1 %2 συγχρονίστηκαν την τελευταία φορά, και τώρα δεν υπάρχει καμία εδώ. Δεν διαγράφηκε τίποτα στον διακομιστή. Αν έπρεπε να φύγουν, συγχρονίστε ξανά και επιλέξτε να συνεχίσει (almanox-cli sync --allow-empty).</translation>
    </message>
    <message>
        <source>The server at %1 sent the sync to %2, which is not followed: the login goes to the server named only.</source>
        <translation>Ο διακομιστής στο %1 έστειλε τον συγχρονισμό στο %2, που δεν ακολουθείται: τα στοιχεία σύνδεσης πηγαίνουν μόνο στον διακομιστή που δόθηκε.</translation>
    </message>
    <message>
        <source>The server at %1 names no address book, calendar or user principal there; check the server address.</source>
        <translation>Ο διακομιστής στο %1 δεν δείχνει εκεί ευρετήριο, ημερολόγιο ή χρήστη· ελέγξτε τη διεύθυνση του διακομιστή.</translation>
    </message>
    <message>
        <source>The server at %1 names no %2 home for this user.</source>
        <translation>Ο διακομιστής στο %1 δεν δείχνει φάκελο για %2 για αυτόν τον χρήστη.</translation>
    </message>
    <message>
        <source>The server at %1 refused the login: check ALMANOX_DAV_USER and ALMANOX_DAV_PASSWORD.</source>
        <translation>Ο διακομιστής στο %1 αρνήθηκε τη σύνδεση: ελέγξτε τα ALMANOX_DAV_USER και ALMANOX_DAV_PASSWORD.</translation>
    </message>
    <message>
        <source>The server at %1 does not allow this user there (403).</source>
        <translation>Ο διακομιστής στο %1 δεν επιτρέπει εκεί αυτόν τον χρήστη (403).</translation>
    </message>
    <message>
        <source>There is nothing at %1 (404): check the server address.</source>
        <translation>Δεν υπάρχει τίποτα στο %1 (404): ελέγξτε τη διεύθυνση του διακομιστή.</translation>
    </message>
    <message>
        <source>The server at %1 failed (%2); try again later.</source>
        <translation>Ο διακομιστής στο %1 απέτυχε (%2)· δοκιμάστε ξανά αργότερα.</translation>
    </message>
    <message>
        <source>The server at %1 answered with HTTP status %2.</source>
        <translation>Ο διακομιστής στο %1 απάντησε με κατάσταση HTTP %2.</translation>
    </message>
    <message>
        <source>The calendar at %1 does not hold to-dos (VTODO); name one that does, or the server itself.</source>
        <translation>Το ημερολόγιο στο %1 δεν κρατά εργασίες (VTODO)· δώστε ένα που κρατά, ή τον ίδιο τον διακομιστή.</translation>
    </message>
    <message>
        <source>No server answered at %1 (%2).</source>
        <translation>Κανένας διακομιστής δεν απάντησε στο %1 (%2).</translation>
    </message>
    <message>
        <source>The server at %1 did not answer in time.</source>
        <translation>Ο διακομιστής στο %1 δεν απάντησε εγκαίρως.</translation>
    </message>
    <message>
        <source>The secure connection to %1 failed (%2); nothing was sent.</source>
        <translation>Η ασφαλής σύνδεση με το %1 απέτυχε (%2)· δεν στάλθηκε τίποτα.</translation>
    </message>
    <message>
        <source>The answer of %1 was too large.</source>
        <translation>Η απάντηση του %1 ήταν πολύ μεγάλη.</translation>
    </message>
    <message>
        <source>The request to %1 failed (%2).</source>
        <translation>Το αίτημα προς το %1 απέτυχε (%2).</translation>
    </message>
    <message>
        <source>The sync state %1 could not be read: %2. Nothing was synced; move the file away to start over with a first sync.</source>
        <translation>Η κατάσταση συγχρονισμού %1 δεν διαβάστηκε: %2. Δεν συγχρονίστηκε τίποτα· μετακινήστε το αρχείο για να ξεκινήσετε από την αρχή με έναν πρώτο συγχρονισμό.</translation>
    </message>
    <message>
        <source>The data file could not be written: %1 The next sync takes up what this one did on the server.</source>
        <translation>Το αρχείο δεδομένων δεν γράφτηκε: %1 Ο επόμενος συγχρονισμός θα συνεχίσει ό,τι έκανε αυτός στον διακομιστή.</translation>
    </message>
    <message>
        <source>an unusable address</source>
        <translation>μια διεύθυνση που δεν χρησιμοποιείται</translation>
    </message>
    <message>
        <source>address-book</source>
        <translation>ευρετήριο</translation>
    </message>
    <message>
        <source>calendar</source>
        <translation>ημερολόγιο</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not XML.</source>
        <translation>Η απάντηση του διακομιστή δεν είναι XML.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not a WebDAV multistatus.</source>
        <translation>Η απάντηση του διακομιστή δεν είναι WebDAV multistatus.</translation>
    </message>
    <message>
        <source>The sync was cancelled.</source>
        <translation>Ο συγχρονισμός ακυρώθηκε.</translation>
    </message>
    <message>
        <source>The sync sent nothing to %1: the login goes only to %2, the server named in the settings.</source>
        <translation>Ο συγχρονισμός δεν έστειλε τίποτα στο %1: τα στοιχεία σύνδεσης πηγαίνουν μόνο στο %2, τον διακομιστή των ρυθμίσεων.</translation>
    </message>
    <message>
        <source>The server at %1 names %2 at %3, on another server; the sync does not follow it there, since the login goes to the server named only.</source>
        <translation>Ο διακομιστής στο %1 δείχνει %2 στο %3, σε άλλον διακομιστή· ο συγχρονισμός δεν το ακολουθεί εκεί, αφού τα στοιχεία σύνδεσης πηγαίνουν μόνο στον διακομιστή που δόθηκε.</translation>
    </message>
    <message>
        <source>The item %1 has an address the sync cannot use; it is skipped.</source>
        <translation>Το στοιχείο %1 έχει διεύθυνση που ο συγχρονισμός δεν μπορεί να χρησιμοποιήσει· παραλείπεται.</translation>
    </message>
    <message>
        <source>The item %1 is listed on another server (%2); it is skipped, and the login is not sent there.</source>
        <translation>Το στοιχείο %1 βρίσκεται σε άλλον διακομιστή (%2)· παραλείπεται, και τα στοιχεία σύνδεσης δεν στέλνονται εκεί.</translation>
    </message>
    <message>
        <source>The item %1 lies outside the collection %2; it is skipped.</source>
        <translation>Το στοιχείο %1 βρίσκεται έξω από τη συλλογή %2· παραλείπεται.</translation>
    </message>
    <message>
        <source>%1 Nothing was sent.</source>
        <translation>%1 Δεν στάλθηκε τίποτα.</translation>
    </message>
    <message>
        <source>The %1 request to %2 was not over within %3 (%4 times the time limit, ALMANOX_HTTP_TIMEOUT): the server kept it open, and the sync stopped there.</source>
        <translation>Το αίτημα %1 προς το %2 δεν τελείωσε μέσα σε %3 (%4 φορές το όριο χρόνου, ALMANOX_HTTP_TIMEOUT): ο διακομιστής το κράτησε ανοιχτό, και ο συγχρονισμός σταμάτησε εκεί.</translation>
    </message>
    <message>
        <source>The server at %1 did not answer the %2 request within %3.</source>
        <translation>Ο διακομιστής στο %1 δεν απάντησε στο αίτημα %2 μέσα σε %3.</translation>
    </message>
    <message>
        <source>The answer of %1 was refused.</source>
        <translation>Η απάντηση του %1 απορρίφθηκε.</translation>
    </message>
    <message>
        <source>%1 (the answer to %2 %3)</source>
        <translation>%1 (η απάντηση στο %2 %3)</translation>
    </message>
    <message>
        <source>The server&apos;s answer holds more than %1, more than the sync takes from one answer.</source>
        <translation>Η απάντηση του διακομιστή έχει περισσότερα από %1, περισσότερα απ&apos; όσα δέχεται ο συγχρονισμός από μία απάντηση.</translation>
    </message>
    <message>
        <source>The server&apos;s answer holds a value larger than %1, more than the sync takes.</source>
        <translation>Η απάντηση του διακομιστή έχει τιμή μεγαλύτερη από %1, περισσότερο απ&apos; όσο δέχεται ο συγχρονισμός.</translation>
    </message>
    <message>
        <source>The server&apos;s answer lists more than %1 items, more than the sync takes from one answer.</source>
        <translation>Η απάντηση του διακομιστή αναφέρει περισσότερα από %1 στοιχεία, περισσότερα απ&apos; όσα δέχεται ο συγχρονισμός από μία απάντηση.</translation>
    </message>
    <message>
        <source>The server&apos;s answer declares a document type (DOCTYPE), which the sync does not read.</source>
        <translation>Η απάντηση του διακομιστή δηλώνει τύπο εγγράφου (DOCTYPE), που ο συγχρονισμός δεν διαβάζει.</translation>
    </message>
    <message>
        <source>The server&apos;s answer refers to an entity, which the sync does not read.</source>
        <translation>Η απάντηση του διακομιστή παραπέμπει σε οντότητα, που ο συγχρονισμός δεν διαβάζει.</translation>
    </message>
    <message>
        <source>The XML library could not be started.</source>
        <translation>Η βιβλιοθήκη XML δεν μπόρεσε να ξεκινήσει.</translation>
    </message>
    <message>
        <source>the user&apos;s principal</source>
        <translation>τον χρήστη</translation>
    </message>
    <message>
        <source>the address-book home</source>
        <translation>τον φάκελο των ευρετηρίων</translation>
    </message>
    <message>
        <source>the calendar home</source>
        <translation>τον φάκελο των ημερολογίων</translation>
    </message>
    <message>
        <source>an address book</source>
        <translation>ευρετήριο</translation>
    </message>
    <message>
        <source>a calendar</source>
        <translation>ημερολόγιο</translation>
    </message>
    <message>
        <source>  merged %1 (changed here and on the server, in different fields)</source>
        <translation>  ενώθηκε το %1 (άλλαξε εδώ και στον διακομιστή, σε διαφορετικά πεδία)</translation>
    </message>
    <message>
        <source>  conflict: %1 was changed here and on the server. Its slot holds the server&apos;s version; this machine&apos;s version is kept as a %2 of its own and sent to the server.</source>
        <translation>  σύγκρουση: το %1 άλλαξε εδώ και στον διακομιστή. Η θέση του κρατά την εκδοχή του διακομιστή· η εκδοχή αυτού του υπολογιστή κρατιέται ως χωριστή %2 και στέλνεται στον διακομιστή.</translation>
    </message>
    <message>
        <source>    %1 holds more than the fields can; it is shown as close as they allow, and its card on the server keeps everything.</source>
        <translation>    το %1 έχει περισσότερα απ&apos; όσα χωρούν τα πεδία· εμφανίζεται όσο πιο κοντά επιτρέπουν, και η κάρτα του στον διακομιστή τα κρατά όλα.</translation>
    </message>
    <message>
        <source>  the merge of %1 was left aside: the two contacts are not both found among those synced and those here; nothing was done on the server for it.</source>
        <translation>  η ένωση των %1 αφέθηκε: οι δύο επαφές δεν βρίσκονται και οι δύο ανάμεσα σε όσες συγχρονίστηκαν και όσες υπάρχουν εδώ· δεν έγινε τίποτα στον διακομιστή γι&apos; αυτήν.</translation>
    </message>
    <message>
        <source>  sent %1 (merged here with &quot;%2&quot;; its card keeps what both cards held beyond the fields)</source>
        <translation>  στάλθηκε το %1 (ενώθηκε εδώ με το &quot;%2&quot;· η κάρτα του κρατά ό,τι είχαν και οι δύο κάρτες πέρα από τα πεδία)</translation>
    </message>
    <message>
        <source>  deleted on the server %1 (merged here into %2)</source>
        <translation>  διαγράφηκε στον διακομιστή το %1 (ενώθηκε εδώ στο %2)</translation>
    </message>
    <message>
        <source>%1 was not taken in: one of its fields holds a line break where the data file keeps one line. Its item on the server is left as it is.</source>
        <translation>Το %1 δεν μπήκε: ένα από τα πεδία του έχει αλλαγή γραμμής εκεί που το αρχείο δεδομένων κρατά μία γραμμή. Το στοιχείο του στον διακομιστή μένει όπως είναι.</translation>
    </message>
    <message>
        <source>%1 was not sent: %2. It stays here as it is; the next sync tries again.</source>
        <translation>Το %1 δεν στάλθηκε: %2. Μένει εδώ όπως είναι· ο επόμενος συγχρονισμός θα ξαναδοκιμάσει.</translation>
    </message>
    <message>
        <source>%1 was not deleted on the server: %2; the next sync tries again.</source>
        <translation>Το %1 δεν διαγράφηκε στον διακομιστή: %2· ο επόμενος συγχρονισμός θα ξαναδοκιμάσει.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on the server during the sync and not deleted; the next sync takes it back in.</source>
        <translation>Το &quot;%1&quot; άλλαξε στον διακομιστή κατά τον συγχρονισμό και δεν διαγράφηκε· ο επόμενος συγχρονισμός θα το φέρει πίσω.</translation>
    </message>
    <message>
        <source>%1 changed on the server during the sync; the next sync takes both versions in, and then carries the merge out.</source>
        <translation>Το %1 άλλαξε στον διακομιστή κατά τον συγχρονισμό· ο επόμενος συγχρονισμός θα φέρει και τις δύο εκδοχές, και μετά θα κάνει την ένωση.</translation>
    </message>
    <message>
        <source>%1 was merged here into %2, but its card was changed on the server during the sync; it was not deleted there, and the next sync takes it back in.</source>
        <translation>Το %1 ενώθηκε εδώ στο %2, αλλά η κάρτα του άλλαξε στον διακομιστή κατά τον συγχρονισμό· δεν διαγράφηκε εκεί, και ο επόμενος συγχρονισμός θα το φέρει πίσω.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; on the server could not be read as a to-do; it is left as it is there.</source>
        <translation>Το &quot;%1&quot; στον διακομιστή δεν διαβάστηκε ως εργασία· μένει εκεί όπως είναι.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was listed by the server but not delivered when asked for; the next sync asks again.</source>
        <translation>Το &quot;%1&quot; αναφέρθηκε από τον διακομιστή αλλά δεν δόθηκε όταν ζητήθηκε· ο επόμενος συγχρονισμός θα το ζητήσει ξανά.</translation>
    </message>
    <message>
        <source>%1 %2 were synced last time, and the server&apos;s collection %3 holds none now (a server reset, or another collection?). Nothing was deleted here. If they were meant to go, sync again and say to go on (almanox-cli sync --allow-empty).</source>
        <translation>%1 %2 συγχρονίστηκαν την τελευταία φορά, και η συλλογή %3 του διακομιστή δεν έχει τώρα καμία (επαναφορά του διακομιστή, ή άλλη συλλογή;). Δεν διαγράφηκε τίποτα εδώ. Αν έπρεπε να φύγουν, συγχρονίστε ξανά και επιλέξτε να συνεχίσει (almanox-cli sync --allow-empty).</translation>
    </message>
    <message>
        <source>made the collection %1 on the server</source>
        <translation>δημιουργήθηκε η συλλογή %1 στον διακομιστή</translation>
    </message>
    <message>
        <source>%1 read; %2 would be added.</source>
        <translation>Διαβάστηκαν: %1· θα προστεθούν: %2.</translation>
    </message>
    <message>
        <source>%1 read, %2; %3 would be added.</source>
        <translation>Διαβάστηκαν: %1, %2· θα προστεθούν: %3.</translation>
    </message>
    <message>
        <source>%1 card</source>
        <translation>%1 κάρτα</translation>
    </message>
    <message>
        <source>%1 cards</source>
        <translation>%1 κάρτες</translation>
    </message>
    <message>
        <source>%1 contact</source>
        <translation>%1 επαφή</translation>
    </message>
    <message>
        <source>%1 contacts</source>
        <translation>%1 επαφές</translation>
    </message>
    <message>
        <source>%1 to-do</source>
        <translation>%1 εργασία</translation>
    </message>
    <message>
        <source>%1 to-dos</source>
        <translation>%1 εργασίες</translation>
    </message>
    <message>
        <source>%1 birthday or name day</source>
        <translation>%1 γενέθλια ή γιορτή</translation>
    </message>
    <message>
        <source>%1 birthdays and name days</source>
        <translation>%1 γενέθλια και γιορτές</translation>
    </message>
    <message>
        <source>%1 event</source>
        <translation>%1 συμβάν</translation>
    </message>
    <message>
        <source>%1 events</source>
        <translation>%1 συμβάντα</translation>
    </message>
    <message>
        <source>%1 value cannot be held and would be left out:</source>
        <translation>%1 τιμή δεν μπορεί να κρατηθεί και θα παραλειφθεί:</translation>
    </message>
    <message>
        <source>%1 values cannot be held and would be left out:</source>
        <translation>%1 τιμές δεν μπορούν να κρατηθούν και θα παραλειφθούν:</translation>
    </message>
    <message>
        <source>%1 value comes in as close as the fields allow:</source>
        <translation>%1 τιμή μπαίνει όσο πιο κοντά επιτρέπουν τα πεδία:</translation>
    </message>
    <message>
        <source>%1 values come in as close as the fields allow:</source>
        <translation>%1 τιμές μπαίνουν όσο πιο κοντά επιτρέπουν τα πεδία:</translation>
    </message>
    <message>
        <source>%1 card holds text that is not UTF-8 and names no character set; it was read as code page 1253 (Greek).</source>
        <translation>%1 κάρτα έχει κείμενο που δεν είναι UTF-8 και δεν ονομάζει σύνολο χαρακτήρων· διαβάστηκε ως κωδικοσελίδα 1253 (ελληνικά).</translation>
    </message>
    <message>
        <source>%1 cards hold text that is not UTF-8 and names no character set; it was read as code page 1253 (Greek).</source>
        <translation>%1 κάρτες έχουν κείμενο που δεν είναι UTF-8 και δεν ονομάζει σύνολο χαρακτήρων· διαβάστηκε ως κωδικοσελίδα 1253 (ελληνικά).</translation>
    </message>
    <message>
        <source>%1 contact does not fit: the address book holds at most 5000 contacts:</source>
        <translation>%1 επαφή δεν χωράει: το ευρετήριο κρατά το πολύ 5000 επαφές:</translation>
    </message>
    <message>
        <source>%1 contacts do not fit: the address book holds at most 5000 contacts:</source>
        <translation>%1 επαφές δεν χωρούν: το ευρετήριο κρατά το πολύ 5000 επαφές:</translation>
    </message>
    <message>
        <source>%1 contact is already held and would be skipped:</source>
        <translation>%1 επαφή υπάρχει ήδη και θα παραλειφθεί:</translation>
    </message>
    <message>
        <source>%1 contacts are already held and would be skipped:</source>
        <translation>%1 επαφές υπάρχουν ήδη και θα παραλειφθούν:</translation>
    </message>
    <message>
        <source>  %1 (the same name and telephone)</source>
        <translation>  %1 (ίδιο όνομα και τηλέφωνο)</translation>
    </message>
    <message>
        <source>  %1 (the same name and e-mail)</source>
        <translation>  %1 (ίδιο όνομα και email)</translation>
    </message>
    <message>
        <source>  %1 (the same name and registration)</source>
        <translation>  %1 (ίδιο όνομα και καταχώριση)</translation>
    </message>
    <message>
        <source>  %1 (the same name, and neither has a telephone or e-mail)</source>
        <translation>  %1 (ίδιο όνομα, και καμία δεν έχει τηλέφωνο ή email)</translation>
    </message>
    <message>
        <source>  %1 (the same telephones and e-mail)</source>
        <translation>  %1 (ίδια τηλέφωνα και email)</translation>
    </message>
    <message>
        <source>%1 card would add nothing:</source>
        <translation>%1 κάρτα δεν θα πρόσθετε τίποτα:</translation>
    </message>
    <message>
        <source>%1 cards would add nothing:</source>
        <translation>%1 κάρτες δεν θα πρόσθεταν τίποτα:</translation>
    </message>
    <message>
        <source>  %1 (it holds nothing)</source>
        <translation>  %1 (δεν έχει τίποτα)</translation>
    </message>
    <message>
        <source>  %1 (nothing of it can be held%2)</source>
        <translation>  %1 (τίποτα από αυτήν δεν μπορεί να κρατηθεί%2)</translation>
    </message>
    <message>
        <source>%1 line was not understood:</source>
        <translation>%1 γραμμή δεν έγινε κατανοητή:</translation>
    </message>
    <message>
        <source>%1 lines were not understood:</source>
        <translation>%1 γραμμές δεν έγιναν κατανοητές:</translation>
    </message>
    <message>
        <source>  add: %1</source>
        <translation>  προσθήκη: %1</translation>
    </message>
    <message>
        <source>%1 skipped as already held:</source>
        <translation>%1 παραλείπονται, γιατί υπάρχουν ήδη:</translation>
    </message>
    <message>
        <source>  %1: the same description, for whom and date as one held</source>
        <translation>  %1: ίδια περιγραφή, για ποιον και ημερομηνία με μία που υπάρχει ήδη</translation>
    </message>
    <message>
        <source>%1 left out: the to-do table is full:</source>
        <translation>%1 παραλείπονται: η λίστα εργασιών είναι γεμάτη:</translation>
    </message>
    <message>
        <source>%1 left out (--with-days takes them as yearly to-dos).</source>
        <translation>Παραλείπονται: %1 (το --with-days τα παίρνει ως ετήσιες εργασίες).</translation>
    </message>
    <message>
        <source>%1 left out (only to-dos come in).</source>
        <translation>Παραλείπονται: %1 (μπαίνουν μόνο εργασίες).</translation>
    </message>
    <message>
        <source>Problem: %1</source>
        <translation>Πρόβλημα: %1</translation>
    </message>
    <message>
        <source>Not held (the to-do comes in without it):</source>
        <translation>Δεν κρατιούνται (η εργασία μπαίνει χωρίς αυτά):</translation>
    </message>
    <message>
        <source>What the last sync remembered is set aside: both sides are merged, and nothing is deleted.</source>
        <translation>Ό,τι θυμόταν ο τελευταίος συγχρονισμός παραμερίζεται: οι δύο πλευρές ενώνονται, και τίποτα δεν διαγράφεται.</translation>
    </message>
    <message>
        <source>The server or the user changed since the last sync: both sides are merged, and nothing is deleted.</source>
        <translation>Ο διακομιστής ή ο χρήστης άλλαξε από τον τελευταίο συγχρονισμό: οι δύο πλευρές ενώνονται, και τίποτα δεν διαγράφεται.</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>επαφή</translation>
    </message>
    <message>
        <source>to-do</source>
        <translation>εργασία</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
</context>
<context>
    <name>EditorQuestions</name>
    <message>
        <source>day</source>
        <translation>ημέρα</translation>
    </message>
    <message>
        <source>month</source>
        <translation>μήνας</translation>
    </message>
    <message>
        <source>year</source>
        <translation>έτος</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>ώρα</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>λεπτά</translation>
    </message>
    <message>
        <source>The changes to %1 are not saved yet.</source>
        <translation>Οι αλλαγές %1 δεν έχουν αποθηκευτεί ακόμη.</translation>
    </message>
    <message>
        <source>Save them, discard them, or stay in the editor?</source>
        <translation>Να αποθηκευτούν, να απορριφθούν ή να μείνετε στην καρτέλα;</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Αποθήκευση</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Απόρριψη</translation>
    </message>
    <message>
        <source>S&amp;tay</source>
        <translation>&amp;Παραμονή</translation>
    </message>
    <message>
        <source>It can be stored spelt as below. Change the spelling if you like, or go back to the field.</source>
        <translation>Μπορεί να αποθηκευτεί γραμμένο όπως παρακάτω. Αλλάξτε τη γραφή αν θέλετε, ή επιστρέψτε στο πεδίο.</translation>
    </message>
    <message>
        <source>Spelling to store</source>
        <translation>Γραφή για αποθήκευση</translation>
    </message>
    <message>
        <source>&amp;Use this spelling</source>
        <translation>&amp;Με αυτή τη γραφή</translation>
    </message>
    <message>
        <source>&amp;Back to the field</source>
        <translation>&amp;Πίσω στο πεδίο</translation>
    </message>
    <message>
        <source>the %1 &quot;%2&quot; is not a whole number.</source>
        <translation>%1: το &quot;%2&quot; δεν είναι ακέραιος αριθμός.</translation>
    </message>
    <message>
        <source>the %1 %2 is not between %3 and %4.</source>
        <translation>%1: το %2 δεν είναι μεταξύ %3 και %4.</translation>
    </message>
    <message>
        <source>that month has no day %1; its last day is %2.</source>
        <translation>ο μήνας αυτός δεν έχει ημέρα %1· η τελευταία του ημέρα είναι η %2.</translation>
    </message>
    <message>
        <source>The searches pass over a date they cannot read. Correct it, or keep it as typed?</source>
        <translation>Οι αναζητήσεις προσπερνούν μια ημερομηνία που δεν μπορούν να διαβάσουν. Να διορθωθεί ή να μείνει όπως γράφτηκε;</translation>
    </message>
    <message>
        <source>&amp;Correct it</source>
        <translation>&amp;Διόρθωση</translation>
    </message>
    <message>
        <source>&amp;Keep as typed</source>
        <translation>&amp;Όπως γράφτηκε</translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <source>%1 is %2 characters long, too long to edit here; it is kept as it is.</source>
        <translation>Το %1 έχει μήκος %2 χαρακτήρες, πολύ μεγάλο για να διορθωθεί εδώ· κρατιέται όπως είναι.</translation>
    </message>
</context>
<context>
    <name>OnlineServices</name>
    <message>
        <source>The organiser has no web site to go to: its address is not set up.</source>
        <translation>Το ημερολόγιο δεν έχει ιστότοπο να ανοίξει: η διεύθυνσή του δεν έχει ρυθμιστεί.</translation>
    </message>
    <message>
        <source>The web site %1 could not be found: this computer may be off line, or the name of the site is not known to its network.</source>
        <translation>Ο ιστότοπος %1 δεν βρέθηκε: ο υπολογιστής ίσως δεν είναι συνδεδεμένος, ή το όνομα του ιστότοπου δεν είναι γνωστό στο δίκτυό του.</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Home</source>
        <translation>Οικία</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Γραφείο</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Κινητό</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Εταιρεία</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Γενέθλια</translation>
    </message>
    <message>
        <source>Name day</source>
        <translation>Ονομαστική εορτή</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ναι</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Όχι</translation>
    </message>
    <message>
        <source>Contacts: %1</source>
        <translation>Επαφές: %1</translation>
    </message>
    <message>
        <source>Entries: %1</source>
        <translation>Εγγραφές: %1</translation>
    </message>
    <message>
        <source>Address book</source>
        <translation>Ευρετήριο επαφών</translation>
    </message>
    <message>
        <source>To-do list</source>
        <translation>Λίστα εργασιών</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Ημ/νία</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ώρα</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>For whom</source>
        <translation>Για ποιον</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Περιγραφή</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Έγινε</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Διεύθυνση</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Ιστοσελίδα</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Θέση</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Σημειώσεις</translation>
    </message>
</context>
<context>
    <name>TConfirm</name>
    <message>
        <source>Confirmation Form</source>
        <translation>Επιβεβαίωση</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>View the list with Contacts</source>
        <translation>Προβολή της λίστας επαφών</translation>
    </message>
    <message>
        <source>Create a new Contact</source>
        <translation>Δημιουργία νέας επαφής</translation>
    </message>
    <message>
        <source>View to do List</source>
        <translation>Προβολή της λίστας εργασιών</translation>
    </message>
    <message>
        <source>Create a new task to do</source>
        <translation>Δημιουργία νέας εργασίας</translation>
    </message>
    <message>
        <source>Search for anything</source>
        <translation>Αναζήτηση για οτιδήποτε</translation>
    </message>
    <message>
        <source>Go to tools </source>
        <translation>Μετάβαση στα εργαλεία </translation>
    </message>
    <message>
        <source>Info about almanox - what is new</source>
        <translation>Πληροφορίες για το almanox - τι νέο υπάρχει</translation>
    </message>
    <message>
        <source>Send a message to  veltrosoft</source>
        <translation>Αποστολή μηνύματος στη veltrosoft</translation>
    </message>
    <message>
        <source>Minimize/Maximize the form</source>
        <translation>Σμίκρυνση/Μεγιστοποίηση του παραθύρου</translation>
    </message>
    <message>
        <source>Click here to exit the application</source>
        <translation>Πατήστε εδώ για έξοδο από την εφαρμογή</translation>
    </message>
    <message>
        <source> Contact:%1/%2  To Do:%3/%4</source>
        <translation> Επαφή:%1/%2  Εργασία:%3/%4</translation>
    </message>
    <message>
        <source>Your changes were not saved.</source>
        <translation>Οι αλλαγές σας δεν αποθηκεύτηκαν.</translation>
    </message>
    <message>
        <source>The language was switched, but it could not be remembered for the next start.</source>
        <translation>Η γλώσσα άλλαξε, αλλά δεν ήταν δυνατό να απομνημονευθεί για την επόμενη εκκίνηση.</translation>
    </message>
    <message>
        <source>Now:</source>
        <translation>Τώρα:</translation>
    </message>
    <message>
        <source>Portable Almanox Ver: %1 - Released %2</source>
        <translation>Portable Almanox Έκδ.: %1 - Κυκλοφορία %2</translation>
    </message>
    <message>
        <source> [read-only]</source>
        <translation> [μόνο ανάγνωση]</translation>
    </message>
    <message>
        <source>Show them?</source>
        <translation>Να εμφανιστούν;</translation>
    </message>
    <message numerus="yes">
        <source> You have %n obligations Today!</source>
        <translation>
            <numerusform> Έχετε %n υποχρέωση σήμερα!</numerusform>
            <numerusform> Έχετε %n υποχρεώσεις σήμερα!</numerusform>
        </translation>
    </message>
    <message>
        <source>1 contact has a name day today by the calendar.</source>
        <translation>1 επαφή γιορτάζει σήμερα κατά το εορτολόγιο.</translation>
    </message>
    <message>
        <source>%1 contacts have a name day today by the calendar.</source>
        <translation>%1 επαφές γιορτάζουν σήμερα κατά το εορτολόγιο.</translation>
    </message>
    <message>
        <source>Every character in it fits code page 1253. Convert it? The original is kept beside it, untouched, as %1 (or that name with a number added). If you say No, it is opened read-only.</source>
        <translation>Κάθε χαρακτήρας του χωρά στην κωδικοσελίδα 1253. Να μετατραπεί; Το πρωτότυπο κρατιέται δίπλα του, ανέγγιχτο, ως %1 (ή με αυτό το όνομα και έναν αριθμό). Αν απαντήσετε Όχι, ανοίγει μόνο για ανάγνωση.</translation>
    </message>
    <message>
        <source>The data file was not converted.</source>
        <translation>Το αρχείο δεδομένων δεν μετατράπηκε.</translation>
    </message>
    <message>
        <source>The data file was converted to code page 1253. The original is kept as %1.</source>
        <translation>Το αρχείο δεδομένων μετατράπηκε στην κωδικοσελίδα 1253. Το πρωτότυπο κρατιέται ως %1.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Νέα ανάγνωση</translation>
    </message>
    <message>
        <source>Do not reload</source>
        <translation>Χωρίς νέα ανάγνωση</translation>
    </message>
    <message>
        <source>The organiser is already open on &quot;%1&quot; in another window%2.

Open it here read-only (nothing can be saved in this window), or quit?</source>
        <translation>Το ημερολόγιο είναι ήδη ανοιχτό στο &quot;%1&quot; σε άλλο παράθυρο%2.

Να ανοίξει εδώ μόνο για ανάγνωση (σε αυτό το παράθυρο δεν μπορεί να αποθηκευτεί τίποτα) ή να γίνει έξοδος;</translation>
    </message>
    <message>
        <source> (process %1)</source>
        <translation> (διεργασία %1)</translation>
    </message>
    <message>
        <source>Open read-only</source>
        <translation>Άνοιγμα μόνο για ανάγνωση</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>The organiser is open on &quot;%1&quot; in another window, which alone may write it.</source>
        <translation>Το ημερολόγιο είναι ανοιχτό στο &quot;%1&quot; σε άλλο παράθυρο, που μόνο αυτό μπορεί να το γράφει.</translation>
    </message>
    <message>
        <source>Reload the file now? What you changed since it was read is then lost; without reloading, nothing can be saved.</source>
        <translation>Να ξαναδιαβαστεί τώρα το αρχείο; Ό,τι αλλάξατε αφότου διαβάστηκε θα χαθεί· χωρίς νέα ανάγνωση δεν μπορεί να αποθηκευτεί τίποτα.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program since the organiser read it. Your change was not saved, so as not to write over it.</source>
        <translation>Το &quot;%1&quot; άλλαξε από άλλο πρόγραμμα αφότου το διάβασε το ημερολόγιο. Η αλλαγή σας δεν αποθηκεύτηκε, για να μη γραφτεί από πάνω του.</translation>
    </message>
    <message>
        <source>The organiser is opened read-only: nothing can be saved.</source>
        <translation>Το ημερολόγιο ανοίγει μόνο για ανάγνωση: δεν μπορεί να αποθηκευτεί τίποτα.</translation>
    </message>
    <message>
        <source>The month&apos;s birthdays, name days, holidays and to-dos</source>
        <translation>Τα γενέθλια, οι ονομαστικές εορτές, οι αργίες και οι εργασίες του μήνα</translation>
    </message>
    <message>
        <source>The changes cannot be undone: %1</source>
        <translation>Οι αλλαγές δεν μπορούν να αναιρεθούν: %1</translation>
    </message>
    <message>
        <source>The changes cannot be redone: %1</source>
        <translation>Οι αλλαγές δεν μπορούν να επαναληφθούν: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program</source>
        <translation>το «%1» άλλαξε από άλλο πρόγραμμα</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Αναιρέθηκε: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Επαναλήφθηκε: %1</translation>
    </message>
    <message>
        <source>There is nothing to undo.</source>
        <translation>Δεν υπάρχει τίποτα για αναίρεση.</translation>
    </message>
    <message>
        <source>There is nothing to redo.</source>
        <translation>Δεν υπάρχει τίποτα για επανάληψη.</translation>
    </message>
    <message>
        <source>Nothing was undone.</source>
        <translation>Δεν αναιρέθηκε τίποτα.</translation>
    </message>
    <message>
        <source>Nothing was redone.</source>
        <translation>Δεν επαναλήφθηκε τίποτα.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Αναίρεση</translation>
    </message>
    <message>
        <source>Undo «%1»</source>
        <translation>Αναίρεση «%1»</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Επανάληψη</translation>
    </message>
    <message>
        <source>Redo «%1»</source>
        <translation>Επανάληψη «%1»</translation>
    </message>
    <message>
        <source>the data file was synced</source>
        <translation>το αρχείο δεδομένων συγχρονίστηκε</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>the data file was read again</source>
        <translation>το αρχείο δεδομένων διαβάστηκε ξανά</translation>
    </message>
</context>
<context>
    <name>Tallert</name>
    <message>
        <source>Reminder</source>
        <translation>Υπενθύμιση</translation>
    </message>
</context>
<context>
    <name>Tcontactmessage</name>
    <message>
        <source>Send a message</source>
        <translation>Αποστολή μηνύματος</translation>
    </message>
    <message>
        <source>Your message</source>
        <translation>Το μήνυμά σας</translation>
    </message>
    <message>
        <source>Put your email here</source>
        <translation>Γράψτε εδώ το email σας</translation>
    </message>
    <message>
        <source>&lt;Could not contact %1 site&gt;</source>
        <translation>&lt;Δεν ήταν δυνατή η επικοινωνία με τον ιστότοπο %1&gt;</translation>
    </message>
    <message>
        <source>Retrieving Info .........</source>
        <translation>Λήψη πληροφοριών .........</translation>
    </message>
    <message>
        <source>The contact text could not be retrieved.</source>
        <translation>Το κείμενο επικοινωνίας δεν ήταν δυνατό να ληφθεί.</translation>
    </message>
    <message>
        <source>You should enter a message to send</source>
        <translation>Πρέπει να γράψετε ένα μήνυμα για αποστολή</translation>
    </message>
    <message>
        <source>Internet connection failed!</source>
        <translation>Η σύνδεση στο διαδίκτυο απέτυχε!</translation>
    </message>
    <message>
        <source>Please check your internet connection!</source>
        <translation>Παρακαλώ ελέγξτε τη σύνδεσή σας στο διαδίκτυο!</translation>
    </message>
    <message>
        <source>The message was not sent.</source>
        <translation>Το μήνυμα δεν στάλθηκε.</translation>
    </message>
    <message>
        <source>The message could not be sent.</source>
        <translation>Το μήνυμα δεν ήταν δυνατό να σταλεί.</translation>
    </message>
    <message>
        <source>Your message was sent.</source>
        <translation>Το μήνυμά σας στάλθηκε.</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Αποστολή</translation>
    </message>
</context>
<context>
    <name>TodoType</name>
    <message>
        <source>Reminder</source>
        <translation>Υπενθύμιση</translation>
    </message>
    <message>
        <source>Meeting</source>
        <translation>Συνάντηση</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>Πληρωμή</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Τηλεφώνημα</translation>
    </message>
    <message>
        <source>Deadline</source>
        <translation>Προθεσμία</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Άλλο</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>The updater was not downloaded: its SHA-256 checksum is taken only from the site&apos;s own address over https, and the site&apos;s address (%1) is not one.</source>
        <translation>Το πρόγραμμα ενημέρωσης δεν μεταφορτώθηκε: το άθροισμα ελέγχου SHA-256 λαμβάνεται μόνο από τη διεύθυνση του ίδιου του ιστότοπου μέσω https, και η διεύθυνση του ιστότοπου (%1) δεν είναι τέτοια.</translation>
    </message>
    <message>
        <source>The updater cannot be saved in %1: %2</source>
        <translation>Το πρόγραμμα ενημέρωσης δεν μπορεί να αποθηκευτεί στο %1: %2</translation>
    </message>
</context>
<context>
    <name>YesNoWindow</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ναι</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Όχι</translation>
    </message>
</context>
<context>
    <name>almanox::gui::AboutView</name>
    <message>
        <source>  About   </source>
        <translation>  Σχετικά   </translation>
    </message>
    <message>
        <source>Open the maker&apos;s web site</source>
        <translation>Άνοιγμα του ιστότοπου του κατασκευαστή</translation>
    </message>
    <message>
        <source>Update to new Version</source>
        <translation>Ενημέρωση σε νέα έκδοση</translation>
    </message>
    <message>
        <source>Update to version %1</source>
        <translation>Ενημέρωση στην έκδοση %1</translation>
    </message>
    <message>
        <source>Retrieving Info .........</source>
        <translation>Λήψη πληροφοριών .........</translation>
    </message>
    <message>
        <source>The news could not be retrieved.</source>
        <translation>Τα νέα δεν ήταν δυνατό να ληφθούν.</translation>
    </message>
    <message>
        <source>The latest version could not be retrieved.</source>
        <translation>Η τελευταία έκδοση δεν ήταν δυνατό να ληφθεί.</translation>
    </message>
</context>
<context>
    <name>almanox::gui::CalendarView</name>
    <message>
        <source>Calendar</source>
        <translation>Ημερολόγιο</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Σήμερα</translation>
    </message>
    <message>
        <source>Public holidays</source>
        <translation>Επίσημες αργίες</translation>
    </message>
    <message>
        <source>New To Do on this day</source>
        <translation>Νέα εργασία αυτή την ημέρα</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Προηγούμενος μήνας</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Επόμενος μήνας</translation>
    </message>
    <message>
        <source>Days of the month</source>
        <translation>Οι ημέρες του μήνα</translation>
    </message>
    <message>
        <source>What the picked day holds</source>
        <translation>Τι έχει η επιλεγμένη ημέρα</translation>
    </message>
    <message>
        <source>Birthday: %1, %2 years</source>
        <translation>Γενέθλια: %1, %2 ετών</translation>
    </message>
    <message>
        <source>Birthday: %1</source>
        <translation>Γενέθλια: %1</translation>
    </message>
    <message>
        <source>Name day: %1</source>
        <translation>Ονομαστική εορτή: %1</translation>
    </message>
    <message>
        <source>Name day (calendar): %1</source>
        <translation>Ονομαστική εορτή (εορτολόγιο): %1</translation>
    </message>
    <message>
        <source>To do</source>
        <translation>Εργασία</translation>
    </message>
    <message>
        <source>(its date %1/%2 is not a date)</source>
        <translation>(η ημερομηνία %1/%2 δεν υπάρχει)</translation>
    </message>
    <message>
        <source>for %1</source>
        <translation>για %1</translation>
    </message>
    <message>
        <source>[overdue]</source>
        <translation>[εκπρόθεσμη]</translation>
    </message>
    <message>
        <source>[completed]</source>
        <translation>[ολοκληρώθηκε]</translation>
    </message>
    <message>
        <source>Celebrating: %1</source>
        <translation>Γιορτάζουν: %1</translation>
    </message>
    <message>
        <source>Back to today</source>
        <translation>Πίσω στο σήμερα</translation>
    </message>
    <message>
        <source>Print month</source>
        <translation>Εκτύπωση μήνα</translation>
    </message>
    <message>
        <source>Month as PDF</source>
        <translation>Ο μήνας σε PDF</translation>
    </message>
</context>
<context>
    <name>almanox::gui::ContactEditorView</name>
    <message>
        <source>Last/First name</source>
        <translation>Επώνυμο/Όνομα</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Διεύθυνση</translation>
    </message>
    <message>
        <source>Area-City</source>
        <translation>Περιοχή-Πόλη</translation>
    </message>
    <message>
        <source>Zip-Code</source>
        <translation>Τ.Κ.</translation>
    </message>
    <message>
        <source>Home/Office Tel</source>
        <translation>Τηλ. Οικίας/Γραφείου</translation>
    </message>
    <message>
        <source>Mobile/Fax</source>
        <translation>Κινητό/Fax</translation>
    </message>
    <message>
        <source>Email/Url</source>
        <translation>Email/Ιστότοπος</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Γενέθλια</translation>
    </message>
    <message>
        <source>D</source>
        <translation>Ημ</translation>
    </message>
    <message>
        <source>M</source>
        <translation>Μ</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Ετος</translation>
    </message>
    <message>
        <source>Name Day</source>
        <translation>Ονομαστική εορτή</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Εταιρεία</translation>
    </message>
    <message>
        <source>Position/Prof</source>
        <translation>Θέση/Επάγγ.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Διάφορα</translation>
    </message>
    <message>
        <source>Previous Contact</source>
        <translation>Προηγούμενη επαφή</translation>
    </message>
    <message>
        <source>Next Contact</source>
        <translation>Επόμενη επαφή</translation>
    </message>
    <message>
        <source>view entry</source>
        <translation>επισκόπηση εγγραφής</translation>
    </message>
    <message>
        <source>New Contact</source>
        <translation>Νέα επαφή</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Αποθήκευση αλλαγών</translation>
    </message>
    <message>
        <source>Save Changes and start a new Contact</source>
        <translation>Αποθήκευση αλλαγών και έναρξη νέας επαφής</translation>
    </message>
    <message>
        <source>Delete Contact</source>
        <translation>Διαγραφή επαφής</translation>
    </message>
    <message>
        <source>Create a new To do  concerning the specific contact</source>
        <translation>Δημιουργία νέας εργασίας για τη συγκεκριμένη επαφή</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
    <message>
        <source>Open the web address in your browser</source>
        <translation>Άνοιγμα της διεύθυνσης στον φυλλομετρητή σας</translation>
    </message>
    <message>
        <source>The contact was not saved.</source>
        <translation>Η επαφή δεν αποθηκεύτηκε.</translation>
    </message>
    <message>
        <source>No contact is open in the editor; press New to start one.</source>
        <translation>Καμία επαφή δεν είναι ανοιχτή· πατήστε Νέα για να ξεκινήσετε μία.</translation>
    </message>
    <message>
        <source>The address book is full: all %1 contacts are in use. Delete a contact to make room for a new one.</source>
        <translation>Το ευρετήριο είναι γεμάτο: και οι %1 επαφές χρησιμοποιούνται. Διαγράψτε μια επαφή για να κάνετε χώρο για νέα.</translation>
    </message>
    <message>
        <source>There is no contact to delete.</source>
        <translation>Δεν υπάρχει επαφή για διαγραφή.</translation>
    </message>
    <message>
        <source>Delete «%1»?</source>
        <translation>Διαγραφή «%1»;</translation>
    </message>
    <message>
        <source>Delete this contact, which has no name?</source>
        <translation>Διαγραφή αυτής της επαφής, που δεν έχει όνομα;</translation>
    </message>
    <message>
        <source>There is no web address to open.</source>
        <translation>Δεν υπάρχει διεύθυνση ιστού για άνοιγμα.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web address.</source>
        <translation>Το &quot;%1&quot; δεν είναι διεύθυνση ιστού.</translation>
    </message>
    <message>
        <source>Only addresses that begin with http:// or https:// and name a site are opened, for example http://www.example.gr. Nothing was opened.</source>
        <translation>Ανοίγουν μόνο διευθύνσεις που αρχίζουν με http:// ή https:// και ονομάζουν έναν ιστότοπο, για παράδειγμα http://www.example.gr. Δεν άνοιξε τίποτα.</translation>
    </message>
    <message>
        <source>The web address could not be opened: the desktop has no browser for it.</source>
        <translation>Η διεύθυνση ιστού δεν ήταν δυνατό να ανοίξει: η επιφάνεια εργασίας δεν έχει φυλλομετρητή γι&apos; αυτήν.</translation>
    </message>
    <message>
        <source>Contact Information</source>
        <translation>Στοιχεία επαφής</translation>
    </message>
    <message>
        <source>Day of the Month</source>
        <translation>Ημέρα του μήνα</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Μήνας</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Έτος</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>Καταχωρίστηκε</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>Άθροισμα ελέγχου</translation>
    </message>
    <message>
        <source>Contact number</source>
        <translation>Αριθμός επαφής</translation>
    </message>
    <message>
        <source>Saturday of the first week of Lent</source>
        <translation>Σάββατο της Α&apos; εβδομάδας των Νηστειών</translation>
    </message>
    <message>
        <source>first Sunday of Lent</source>
        <translation>Κυριακή της Ορθοδοξίας</translation>
    </message>
    <message>
        <source>Saturday before Palm Sunday</source>
        <translation>Σάββατο του Λαζάρου</translation>
    </message>
    <message>
        <source>Palm Sunday</source>
        <translation>Κυριακή των Βαΐων</translation>
    </message>
    <message>
        <source>Easter Sunday</source>
        <translation>Κυριακή του Πάσχα</translation>
    </message>
    <message>
        <source>Easter Monday</source>
        <translation>Δευτέρα του Πάσχα</translation>
    </message>
    <message>
        <source>Easter Tuesday</source>
        <translation>Τρίτη του Πάσχα</translation>
    </message>
    <message>
        <source>Friday after Easter</source>
        <translation>Παρασκευή της Διακαινησίμου</translation>
    </message>
    <message>
        <source>Sunday after Easter</source>
        <translation>Κυριακή του Θωμά</translation>
    </message>
    <message>
        <source>second Sunday after Easter</source>
        <translation>Κυριακή των Μυροφόρων</translation>
    </message>
    <message>
        <source>%1 days before Easter</source>
        <translation>%1 ημέρες πριν από το Πάσχα</translation>
    </message>
    <message>
        <source>%1 days after Easter</source>
        <translation>%1 ημέρες μετά το Πάσχα</translation>
    </message>
    <message>
        <source>%1, or %2 when %1 falls on or before Easter Sunday</source>
        <translation>%1, ή %2 όταν η %1 πέφτει την Κυριακή του Πάσχα ή νωρίτερα</translation>
    </message>
    <message>
        <source>%1 in %2 (%3)</source>
        <translation>%1 το %2 (%3)</translation>
    </message>
    <message>
        <source>Name day by the calendar (%1): %2</source>
        <translation>Γιορτή κατά το εορτολόγιο (%1): %2</translation>
    </message>
    <message>
        <source>Fill in %1</source>
        <translation>Συμπλήρωση %1</translation>
    </message>
    <message>
        <source>Put the calendar&apos;s name day into the Name Day fields</source>
        <translation>Συμπλήρωση της γιορτής του εορτολογίου στα πεδία της γιορτής</translation>
    </message>
    <message>
        <source>&amp;View entry</source>
        <translation>&amp;Επισκόπηση</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Νέα</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Αποθήκευση</translation>
    </message>
    <message>
        <source>Save + Ne&amp;w</source>
        <translation>Αποθήκευση + Ν&amp;έα</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Διαγραφή</translation>
    </message>
    <message>
        <source>New &amp;To Do</source>
        <translation>Νέα ε&amp;ργασία</translation>
    </message>
    <message>
        <source>the contact</source>
        <translation>στην επαφή</translation>
    </message>
    <message>
        <source>Also shared by: %1</source>
        <translation>Το έχουν επίσης: %1</translation>
    </message>
    <message>
        <source>The same value is held by: %1</source>
        <translation>Την ίδια τιμή έχουν: %1</translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> και %n ακόμη</numerusform>
            <numerusform> και %n ακόμη</numerusform>
        </translation>
    </message>
    <message>
        <source>the notes take %1 characters in the file; at most %2 fit.</source>
        <translation>οι σημειώσεις πιάνουν %1 χαρακτήρες στο αρχείο· χωρούν το πολύ %2.</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Προσθήκη %1</translation>
    </message>
    <message>
        <source>Save %1</source>
        <translation>Αποθήκευση %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Διαγραφή %1</translation>
    </message>
    <message>
        <source>Deleted «%1»</source>
        <translation>Διαγράφηκε: «%1»</translation>
    </message>
</context>
<context>
    <name>almanox::gui::ContactGridModel</name>
    <message>
        <source>Last Name</source>
        <translation>Επώνυμο</translation>
    </message>
    <message>
        <source>Telephone </source>
        <translation>Τηλέφωνο </translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Εταιρεία</translation>
    </message>
    <message>
        <source>M:</source>
        <comment>mobile telephone</comment>
        <translation>Κ:</translation>
    </message>
    <message>
        <source>W:</source>
        <comment>office telephone</comment>
        <translation>Ε:</translation>
    </message>
    <message>
        <source>H:</source>
        <comment>home telephone</comment>
        <translation>Ο:</translation>
    </message>
</context>
<context>
    <name>almanox::gui::ContactListView</name>
    <message>
        <source>  Contacts  </source>
        <translation>  Επαφές  </translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Επαφές</translation>
    </message>
</context>
<context>
    <name>almanox::gui::DavSettingsDialog</name>
    <message>
        <source>There is no folder for your settings: neither XDG_CONFIG_HOME nor HOME is set.</source>
        <translation>Δεν υπάρχει φάκελος για τις ρυθμίσεις σας: δεν έχει οριστεί ούτε το XDG_CONFIG_HOME ούτε το HOME.</translation>
    </message>
    <message>
        <source>Sync settings</source>
        <translation>Ρυθμίσεις συγχρονισμού</translation>
    </message>
    <message>
        <source>https://dav.example.org/ (a server, an address book or a calendar)</source>
        <translation>https://dav.example.org/ (ένας διακομιστής, ένα ευρετήριο ή ένα ημερολόγιο)</translation>
    </message>
    <message>
        <source>(set; type to change it)</source>
        <translation>(έχει οριστεί· πληκτρολογήστε για αλλαγή)</translation>
    </message>
    <message>
        <source>Saved in %1.</source>
        <translation>Αποθηκεύεται στο %1.</translation>
    </message>
    <message>
        <source>%1 is set in the environment, which takes the place of the file&apos;s value.</source>
        <translation>Το %1 έχει οριστεί στο περιβάλλον, που παίρνει τη θέση της τιμής του αρχείου.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Server address:</source>
        <translation>Διεύθυνση διακομιστή:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Χρήστης:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Κωδικός:</translation>
    </message>
    <message>
        <source>The server address must be an http:// or https:// address with a host, and without a user name or password in it.</source>
        <translation>Η διεύθυνση του διακομιστή πρέπει να είναι διεύθυνση http:// ή https:// με όνομα υπολογιστή, χωρίς όνομα χρήστη ή κωδικό μέσα της.</translation>
    </message>
    <message>
        <source>The settings were not saved.
</source>
        <translation>Οι ρυθμίσεις δεν αποθηκεύτηκαν.
</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Δοκιμή σύνδεσης</translation>
    </message>
    <message>
        <source>Result of the connection test</source>
        <translation>Αποτέλεσμα της δοκιμής σύνδεσης</translation>
    </message>
    <message>
        <source>Give the server&apos;s address first.</source>
        <translation>Δώστε πρώτα τη διεύθυνση του διακομιστή.</translation>
    </message>
    <message>
        <source>Not tested: %1</source>
        <translation>Δεν έγινε δοκιμή: %1</translation>
    </message>
    <message>
        <source>Trying %1...</source>
        <translation>Δοκιμή του %1...</translation>
    </message>
    <message>
        <source>Could not connect: %1</source>
        <translation>Δεν ήταν δυνατή η σύνδεση: %1</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Η σύνδεση πέτυχε.</translation>
    </message>
    <message>
        <source>Address book: %1</source>
        <translation>Ευρετήριο επαφών: %1</translation>
    </message>
    <message>
        <source>Address book: none yet; the first sync makes one at %1</source>
        <translation>Ευρετήριο επαφών: κανένα ακόμη· ο πρώτος συγχρονισμός φτιάχνει ένα στο %1</translation>
    </message>
    <message>
        <source>Calendar for the to-dos: %1</source>
        <translation>Ημερολόγιο για τις εργασίες: %1</translation>
    </message>
    <message>
        <source>Calendar for the to-dos: none yet; the first sync makes one at %1</source>
        <translation>Ημερολόγιο για τις εργασίες: κανένα ακόμη· ο πρώτος συγχρονισμός φτιάχνει ένα στο %1</translation>
    </message>
</context>
<context>
    <name>almanox::gui::DoublesWindow</name>
    <message>
        <source>the same telephone</source>
        <translation>το ίδιο τηλέφωνο</translation>
    </message>
    <message>
        <source>the same e-mail (%1)</source>
        <translation>το ίδιο email (%1)</translation>
    </message>
    <message>
        <source>the same name</source>
        <translation>το ίδιο όνομα</translation>
    </message>
    <message>
        <source>the same name in Greek and Latin letters</source>
        <translation>το ίδιο όνομα με ελληνικά και λατινικά γράμματα</translation>
    </message>
    <message>
        <source>the same last name; «%1» and «%2» are forms of one name</source>
        <translation>το ίδιο επώνυμο· τα «%1» και «%2» είναι μορφές του ίδιου ονόματος</translation>
    </message>
    <message>
        <source>Likely doubles</source>
        <translation>Πιθανές διπλές εγγραφές</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Επαφή</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Γιατί</translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation>&amp;Συγχώνευση...</translation>
    </message>
    <message>
        <source>&amp;Not the same person</source>
        <translation>Ό&amp;χι το ίδιο πρόσωπο</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>No likely doubles.</source>
        <translation>Καμία πιθανή διπλή εγγραφή.</translation>
    </message>
    <message>
        <source>1 likely double, the most likely first.</source>
        <translation>1 πιθανή διπλή εγγραφή, πρώτα η πιθανότερη.</translation>
    </message>
    <message>
        <source>%1 likely doubles, the most likely first.</source>
        <translation>%1 πιθανές διπλές εγγραφές, πρώτα οι πιθανότερες.</translation>
    </message>
    <message>
        <source>The pairs marked &quot;Not the same person&quot; could not be read: every pair is listed.</source>
        <translation>Τα ζεύγη με την ένδειξη «Όχι το ίδιο πρόσωπο» δεν διαβάστηκαν: εμφανίζονται όλα τα ζεύγη.</translation>
    </message>
    <message>
        <source>Merge %1 and %2</source>
        <translation>Συγχώνευση %1 και %2</translation>
    </message>
</context>
<context>
    <name>almanox::gui::FilterBar</name>
    <message>
        <source>Type to filter</source>
        <translation>Πληκτρολογήστε για φιλτράρισμα</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Φίλτρο</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 από %2</translation>
    </message>
</context>
<context>
    <name>almanox::gui::HttpFetch</name>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>The answer from %1 is larger than %2; it was not taken.</source>
        <translation>Η απάντηση από το %1 είναι μεγαλύτερη από %2· δεν έγινε δεκτή.</translation>
    </message>
    <message>
        <source>%1 did not answer in full within %2 s.</source>
        <translation>Το %1 δεν απάντησε πλήρως μέσα σε %2 s.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s.</source>
        <translation>Το %1 δεν απάντησε μέσα σε %2 s.</translation>
    </message>
    <message>
        <source>%1 redirected to an address that is not http or https.</source>
        <translation>Το %1 παρέπεμψε σε διεύθυνση που δεν είναι http ή https.</translation>
    </message>
    <message>
        <source>%1 redirected from a secure to an insecure address (%2); it was not followed.</source>
        <translation>Το %1 παρέπεμψε από ασφαλή σε μη ασφαλή διεύθυνση (%2)· η παραπομπή δεν ακολουθήθηκε.</translation>
    </message>
    <message>
        <source>%1 redirects in a loop.</source>
        <translation>Το %1 παραπέμπει κυκλικά.</translation>
    </message>
    <message>
        <source>%1 redirected more than %2 times.</source>
        <translation>Το %1 παρέπεμψε περισσότερες από %2 φορές.</translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation>Το %1 απάντησε με κατάσταση HTTP %2.</translation>
    </message>
    <message>
        <source>%1 refused the connection.</source>
        <translation>Το %1 αρνήθηκε τη σύνδεση.</translation>
    </message>
    <message>
        <source>The host %1 was not found.</source>
        <translation>Ο υπολογιστής %1 δεν βρέθηκε.</translation>
    </message>
    <message>
        <source>No secure connection to %1 could be made: %2</source>
        <translation>Δεν ήταν δυνατή η ασφαλής σύνδεση με το %1: %2</translation>
    </message>
    <message>
        <source>%1 could not be fetched: %2</source>
        <translation>Το %1 δεν ήταν δυνατό να ληφθεί: %2</translation>
    </message>
    <message>
        <source>%1 gave no HTTP answer.</source>
        <translation>Το %1 δεν έδωσε απάντηση HTTP.</translation>
    </message>
    <message>
        <source>The answer from %1 could not be saved: %2</source>
        <translation>Η απάντηση από το %1 δεν ήταν δυνατό να αποθηκευτεί: %2</translation>
    </message>
    <message>
        <source>%1 redirected to another site (%2); it was not followed.</source>
        <translation>Το %1 παρέπεμψε σε άλλον ιστότοπο (%2)· η παραπομπή δεν ακολουθήθηκε.</translation>
    </message>
</context>
<context>
    <name>almanox::gui::Language</name>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Ο φάκελος %1 δεν ήταν δυνατό να δημιουργηθεί.</translation>
    </message>
</context>
<context>
    <name>almanox::gui::MergeWindow</name>
    <message>
        <source>Last name</source>
        <translation>Επώνυμο</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Διεύθυνση</translation>
    </message>
    <message>
        <source>Area-City</source>
        <translation>Περιοχή-Πόλη</translation>
    </message>
    <message>
        <source>Zip-Code</source>
        <translation>Τ.Κ.</translation>
    </message>
    <message>
        <source>Home telephone</source>
        <translation>Τηλέφωνο οικίας</translation>
    </message>
    <message>
        <source>Office telephone</source>
        <translation>Τηλέφωνο γραφείου</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Κινητό</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Birthday: day</source>
        <translation>Γενέθλια: ημέρα</translation>
    </message>
    <message>
        <source>Birthday: month</source>
        <translation>Γενέθλια: μήνας</translation>
    </message>
    <message>
        <source>Birthday: year</source>
        <translation>Γενέθλια: έτος</translation>
    </message>
    <message>
        <source>Name day: day</source>
        <translation>Γιορτή: ημέρα</translation>
    </message>
    <message>
        <source>Name day: month</source>
        <translation>Γιορτή: μήνας</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Εταιρεία</translation>
    </message>
    <message>
        <source>Position/Prof</source>
        <translation>Θέση/Επάγγ.</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Web address</source>
        <translation>Διεύθυνση ιστού</translation>
    </message>
    <message>
        <source>Merge two contacts</source>
        <translation>Συγχώνευση δύο επαφών</translation>
    </message>
    <message>
        <source>Where the two differ, pick the value to keep. The notes of both are kept, joined; the other contact is deleted.</source>
        <translation>Όπου διαφέρουν, διαλέξτε την τιμή που μένει. Οι σημειώσεις και των δύο κρατιούνται, ενωμένες· η άλλη επαφή διαγράφεται.</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(κενό)</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Συγχώνευση</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>almanox::gui::NetworkModule</name>
    <message>
        <source>The program&apos;s network part could not be loaded (%1).</source>
        <translation>Το δικτυακό τμήμα του προγράμματος δεν ήταν δυνατό να φορτωθεί (%1).</translation>
    </message>
</context>
<context>
    <name>almanox::gui::OnlineServices</name>
    <message>
        <source>The site&apos;s address is not usable.</source>
        <translation>Η διεύθυνση του ιστότοπου δεν είναι χρησιμοποιήσιμη.</translation>
    </message>
</context>
<context>
    <name>almanox::gui::PrintModule</name>
    <message>
        <source>The program&apos;s printing part could not be loaded (%1).</source>
        <translation>Το τμήμα εκτύπωσης του προγράμματος δεν ήταν δυνατό να φορτωθεί (%1).</translation>
    </message>
</context>
<context>
    <name>almanox::gui::SearchResultsView</name>
    <message>
        <source>Events found</source>
        <translation>Ευρεθέντα γεγονότα</translation>
    </message>
    <message>
        <source>Number of results</source>
        <translation>Πλήθος αποτελεσμάτων</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Αποτελέσματα αναζήτησης</translation>
    </message>
    <message>
        <source>Days before and after today</source>
        <translation>Ημέρες πριν και μετά από σήμερα</translation>
    </message>
    <message>
        <source>Word to search</source>
        <translation>Λέξη για αναζήτηση</translation>
    </message>
    <message>
        <source>Close the search results</source>
        <translation>Κλείσιμο των αποτελεσμάτων</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Περιγραφή</translation>
    </message>
    <message>
        <source> Birthday:</source>
        <translation> Γενέθλια:</translation>
    </message>
    <message>
        <source>         Nameday:</source>
        <translation>         Γιορτή:</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>Επαφή:</translation>
    </message>
    <message>
        <source> To Do:</source>
        <translation> Εργασία:</translation>
    </message>
    <message>
        <source> To Do :</source>
        <translation> Εργασία :</translation>
    </message>
    <message>
        <source> No results found!</source>
        <translation> Δεν βρέθηκαν αποτελέσματα!</translation>
    </message>
    <message numerus="yes">
        <source> Results found</source>
        <translation>
            <numerusform> αποτέλεσμα βρέθηκε</numerusform>
            <numerusform> αποτελέσματα βρέθηκαν</numerusform>
        </translation>
    </message>
    <message>
        <source> (%1 in all, more not shown)</source>
        <translation> (%1 συνολικά, τα υπόλοιπα δεν εμφανίζονται)</translation>
    </message>
    <message>
        <source>The contacts whose name day is today: by their name-day fields, and by the calendar for those whose fields are empty</source>
        <translation>Οι επαφές που γιορτάζουν σήμερα: από τα πεδία της γιορτής τους, και από το εορτολόγιο για όσες έχουν κενά τα πεδία</translation>
    </message>
    <message>
        <source>         Nameday (calendar):</source>
        <translation>         Γιορτή (εορτολόγιο):</translation>
    </message>
    <message>
        <source>Search &amp;Today&apos;s events</source>
        <translation>&amp;Σημερινά γεγονότα</translation>
    </message>
    <message>
        <source>&amp;Name days today</source>
        <translation>Σημερινές &amp;γιορτές</translation>
    </message>
    <message>
        <source>Show &amp;Overdue events</source>
        <translation>Ε&amp;κπρόθεσμα γεγονότα</translation>
    </message>
    <message>
        <source>Search &amp;Word</source>
        <translation>Αναζήτηση &amp;λέξης</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Κλεί&amp;σιμο</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Αναζήτηση</translation>
    </message>
    <message>
        <source>Search %1 days Arround</source>
        <translation>Αναζήτηση ±%1 ημ.</translation>
    </message>
</context>
<context>
    <name>almanox::gui::SyncBlock</name>
    <message>
        <source>Sync result</source>
        <translation>Αποτέλεσμα συγχρονισμού</translation>
    </message>
    <message>
        <source>Sync details</source>
        <translation>Λεπτομέρειες συγχρονισμού</translation>
    </message>
    <message>
        <source>Sync with server</source>
        <translation>Συγχρονισμός με τον διακομιστή</translation>
    </message>
    <message>
        <source>Sync settings...</source>
        <translation>Ρυθμίσεις συγχρονισμού...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program since the organiser read it. Nothing was synced; save a change (which offers to reload the file) or start the organiser again, then sync.</source>
        <translation>Το &quot;%1&quot; άλλαξε από άλλο πρόγραμμα αφότου το διάβασε το ημερολόγιο. Δεν συγχρονίστηκε τίποτα· αποθηκεύστε μια αλλαγή (που προτείνει νέα ανάγνωση του αρχείου) ή ξεκινήστε ξανά το ημερολόγιο, και μετά συγχρονίστε.</translation>
    </message>
    <message>
        <source>Not synced: %1</source>
        <translation>Δεν έγινε συγχρονισμός: %1</translation>
    </message>
    <message>
        <source>Syncing with the server...</source>
        <translation>Συγχρονισμός με τον διακομιστή...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cancelling: the item under way is finished first...</source>
        <translation>Ακύρωση: ολοκληρώνεται πρώτα το στοιχείο που βρίσκεται σε εξέλιξη...</translation>
    </message>
    <message>
        <source>Contacts: %1 of %2</source>
        <translation>Επαφές: %1 από %2</translation>
    </message>
    <message>
        <source>To-dos: %1 of %2</source>
        <translation>Εργασίες: %1 από %2</translation>
    </message>
    <message>
        <source>

Go on and delete them on the other side too, merge both sides deleting nothing, or stop?</source>
        <translation>

Να συνεχίσει και να τα διαγράψει και από την άλλη πλευρά, να ενώσει τις δύο πλευρές χωρίς να διαγράψει τίποτα, ή να σταματήσει;</translation>
    </message>
    <message>
        <source>Go on and delete</source>
        <translation>Συνέχεια με διαγραφή</translation>
    </message>
    <message>
        <source>Merge, delete nothing</source>
        <translation>Ένωση χωρίς διαγραφή</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Διακοπή</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program during the sync. It was not written over; sync again once the file is read again.</source>
        <translation>Το &quot;%1&quot; άλλαξε από άλλο πρόγραμμα κατά τον συγχρονισμό. Δεν γράφτηκε από πάνω του· συγχρονίστε ξανά αφού ξαναδιαβαστεί το αρχείο.</translation>
    </message>
    <message>
        <source>Not synced: no server is set. Give its address in &quot;%1&quot;.</source>
        <translation>Δεν έγινε συγχρονισμός: δεν έχει οριστεί διακομιστής. Δώστε τη διεύθυνσή του στις «%1».</translation>
    </message>
</context>
<context>
    <name>almanox::gui::TodoEditorView</name>
    <message>
        <source>Month</source>
        <translation>Μήνας</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Έτος</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Λεπτά</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Ημέρα</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Ώρα</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Περιγραφή</translation>
    </message>
    <message>
        <source>For Whom</source>
        <translation>Για ποιον</translation>
    </message>
    <message>
        <source>Registered:</source>
        <translation>Καταχωρίστηκε:</translation>
    </message>
    <message>
        <source>To Do Information</source>
        <translation>Στοιχεία εργασίας</translation>
    </message>
    <message>
        <source>Pick the date</source>
        <translation>Επιλογή ημερομηνίας</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Αποθήκευση αλλαγών</translation>
    </message>
    <message>
        <source>Cancel Changes</source>
        <translation>Ακύρωση αλλαγών</translation>
    </message>
    <message>
        <source>The to-do list is full: all %1 entries are in use. Delete an entry to make room for a new one.</source>
        <translation>Η λίστα εργασιών είναι γεμάτη: και οι %1 εγγραφές χρησιμοποιούνται. Διαγράψτε μια εγγραφή για να κάνετε χώρο για νέα.</translation>
    </message>
    <message>
        <source>There is no contact to make a to-do for: open a contact that has a name, or save the new one, first.</source>
        <translation>Δεν υπάρχει επαφή για να γίνει εργασία: ανοίξτε πρώτα μια επαφή που έχει όνομα ή αποθηκεύστε τη νέα.</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>Καταχωρίστηκε</translation>
    </message>
    <message>
        <source>The entry was not saved.</source>
        <translation>Η εγγραφή δεν αποθηκεύτηκε.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete?</source>
        <translation>Είστε βέβαιοι ότι θέλετε να γίνει διαγραφή;</translation>
    </message>
    <message>
        <source>the to-do</source>
        <translation>στην εργασία</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Αποθήκευση</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ά&amp;κυρο</translation>
    </message>
    <message>
        <source>&amp;New Entry</source>
        <translation>&amp;Νέα εγγραφή</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Διαγραφή</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Ημερομηνία</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ώρα</translation>
    </message>
    <message>
        <source>Entry %1 saved in %2</source>
        <translation>Η εγγραφή %1 αποθηκεύτηκε στο %2</translation>
    </message>
    <message>
        <source>Add to-do %1</source>
        <translation>Προσθήκη εργασίας %1</translation>
    </message>
    <message>
        <source>Save to-do %1</source>
        <translation>Αποθήκευση εργασίας %1</translation>
    </message>
    <message>
        <source>Delete to-do %1</source>
        <translation>Διαγραφή εργασίας %1</translation>
    </message>
    <message>
        <source>Deleted «%1»</source>
        <translation>Διαγράφηκε: «%1»</translation>
    </message>
</context>
<context>
    <name>almanox::gui::TodoGridModel</name>
    <message>
        <source>Date</source>
        <translation>Ημερομηνία</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ώρα</translation>
    </message>
    <message>
        <source>For whom</source>
        <translation>Για ποιον</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Περιγραφή</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Εκπρόθεσμη</translation>
    </message>
    <message>
        <source>Recurring: the next one of a series</source>
        <translation>Επαναλαμβανόμενη: η επόμενη μιας σειράς</translation>
    </message>
</context>
<context>
    <name>almanox::gui::TodoListView</name>
    <message>
        <source>To Do List</source>
        <translation>Λίστα εργασιών</translation>
    </message>
    <message>
        <source>Click a heading to sort by it; a third click goes back to the order of entry</source>
        <translation>Πατήστε μια επικεφαλίδα για ταξινόμηση· το τρίτο πάτημα επαναφέρει τη σειρά καταχώρισης</translation>
    </message>
    <message>
        <source>&amp;New Entry</source>
        <translation>&amp;Νέα εγγραφή</translation>
    </message>
    <message>
        <source>&amp;View Entry</source>
        <translation>&amp;Προβολή εγγραφής</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ά&amp;κυρο</translation>
    </message>
</context>
<context>
    <name>almanox::gui::ToolsView</name>
    <message>
        <source>Number of values held twice</source>
        <translation>Πλήθος τιμών που υπάρχουν δύο φορές</translation>
    </message>
    <message>
        <source>Contact checked</source>
        <translation>Επαφή που ελέγχθηκε</translation>
    </message>
    <message>
        <source>  Tools  </source>
        <translation>  Εργαλεία  </translation>
    </message>
    <message>
        <source>Contact checked:</source>
        <translation>Επαφή που ελέγχθηκε:</translation>
    </message>
    <message>
        <source>Values held twice:</source>
        <translation>Τιμές που υπάρχουν δύο φορές:</translation>
    </message>
    <message>
        <source>The backup was not made.</source>
        <translation>Το αντίγραφο ασφαλείας δεν έγινε.</translation>
    </message>
    <message>
        <source>The contacts were not exported.</source>
        <translation>Οι επαφές δεν εξήχθησαν.</translation>
    </message>
    <message>
        <source>Nothing was checked.</source>
        <translation>Δεν ελέγχθηκε τίποτα.</translation>
    </message>
    <message>
        <source>&amp;Backup Almanox + date</source>
        <translation>&amp;Αντίγραφο Almanox + ημερομηνία</translation>
    </message>
    <message>
        <source>&amp;Export to Excel &quot;address.csv&quot;</source>
        <translation>&amp;Εξαγωγή για Excel &quot;address.csv&quot;</translation>
    </message>
    <message>
        <source>Check &amp;Consistency</source>
        <translation>Έλεγχος &amp;συνέπειας</translation>
    </message>
    <message>
        <source>Switch Language to E&amp;nglish</source>
        <translation>Αλλαγή γλώσσας στα Α&amp;γγλικά</translation>
    </message>
    <message>
        <source>Switch Language to &amp;Greek</source>
        <translation>Αλλαγή γλώσσας στα &amp;Ελληνικά</translation>
    </message>
    <message>
        <source>Check T&amp;hnigs to do (if any)</source>
        <translation>Έλεγχος ε&amp;ργασιών (αν υπάρχουν)</translation>
    </message>
    <message>
        <source>Values held twice</source>
        <translation>Τιμές που υπάρχουν δύο φορές</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Πεδίο</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Τιμή</translation>
    </message>
    <message>
        <source>Double-click a row to open that contact</source>
        <translation>Διπλό κλικ σε μια γραμμή ανοίγει την επαφή της</translation>
    </message>
    <message>
        <source>Choose Folder...</source>
        <translation>Επιλογή φακέλου...</translation>
    </message>
    <message>
        <source>Choose the folder for backups and exports</source>
        <translation>Επιλέξτε τον φάκελο για τα αντίγραφα και τις εξαγωγές</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Εκτύπωση</translation>
    </message>
    <message>
        <source>Print Contacts...</source>
        <translation>Επαφές…</translation>
    </message>
    <message>
        <source>Print To Do List...</source>
        <translation>Εργασίες…</translation>
    </message>
    <message>
        <source>Contacts as PDF...</source>
        <translation>Επαφές σε PDF…</translation>
    </message>
    <message>
        <source>To Do List as PDF...</source>
        <translation>Εργασίες σε PDF…</translation>
    </message>
    <message>
        <source>Backup written: %1</source>
        <translation>Το αντίγραφο ασφαλείας γράφτηκε: %1</translation>
    </message>
    <message>
        <source>Contacts exported: %1</source>
        <translation>Οι επαφές εξήχθησαν: %1</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Επώνυμο</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Διεύθυνση</translation>
    </message>
    <message>
        <source>Area-City</source>
        <translation>Περιοχή-Πόλη</translation>
    </message>
    <message>
        <source>Zip-Code</source>
        <translation>Τ.Κ.</translation>
    </message>
    <message>
        <source>Home telephone</source>
        <translation>Τηλέφωνο οικίας</translation>
    </message>
    <message>
        <source>Office telephone</source>
        <translation>Τηλέφωνο γραφείου</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Κινητό</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Birthday: day</source>
        <translation>Γενέθλια: ημέρα</translation>
    </message>
    <message>
        <source>Birthday: month</source>
        <translation>Γενέθλια: μήνας</translation>
    </message>
    <message>
        <source>Birthday: year</source>
        <translation>Γενέθλια: έτος</translation>
    </message>
    <message>
        <source>Name day: day</source>
        <translation>Γιορτή: ημέρα</translation>
    </message>
    <message>
        <source>Name day: month</source>
        <translation>Γιορτή: μήνας</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Εταιρεία</translation>
    </message>
    <message>
        <source>Position/Prof</source>
        <translation>Θέση/Επάγγ.</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Web address</source>
        <translation>Διεύθυνση ιστού</translation>
    </message>
    <message>
        <source>The contacts have changed since the check; it is run again.</source>
        <translation>Οι επαφές άλλαξαν μετά τον έλεγχο· ο έλεγχος γίνεται ξανά.</translation>
    </message>
    <message>
        <source>Backups and exports go beside the data file, to %1</source>
        <translation>Τα αντίγραφα και οι εξαγωγές πηγαίνουν δίπλα στο αρχείο δεδομένων, στο %1</translation>
    </message>
    <message>
        <source>Backups and exports go to %1</source>
        <translation>Τα αντίγραφα και οι εξαγωγές πηγαίνουν στο %1</translation>
    </message>
    <message>
        <source>Folder for backups and exports</source>
        <translation>Φάκελος για αντίγραφα και εξαγωγές</translation>
    </message>
    <message>
        <source>Backups and exports now go to %1</source>
        <translation>Τα αντίγραφα και οι εξαγωγές πηγαίνουν τώρα στο %1</translation>
    </message>
    <message>
        <source>Print preview: %1</source>
        <translation>Προεπισκόπηση εκτύπωσης: %1</translation>
    </message>
    <message>
        <source>%1 saved as PDF: %2</source>
        <translation>%1 αποθηκεύτηκε ως PDF: %2</translation>
    </message>
    <message>
        <source>%1 sent to the printer %2</source>
        <translation>%1 στάλθηκε στον εκτυπωτή %2</translation>
    </message>
    <message>
        <source>Save %1 as PDF</source>
        <translation>Αποθήκευση %1 ως PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Αρχεία PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF was not written.</source>
        <translation>Το PDF δεν γράφτηκε.</translation>
    </message>
    <message>
        <source>Export vCard...</source>
        <translation>Εξαγωγή vCard...</translation>
    </message>
    <message>
        <source>Export every contact to a vCard file (contacts.vcf)</source>
        <translation>Εξαγωγή όλων των επαφών σε αρχείο vCard (contacts.vcf)</translation>
    </message>
    <message>
        <source>Import vCard...</source>
        <translation>Εισαγωγή vCard...</translation>
    </message>
    <message>
        <source>Import contacts from a vCard file, as phones and mail programs write them</source>
        <translation>Εισαγωγή επαφών από αρχείο vCard, όπως τα γράφουν τα τηλέφωνα και τα προγράμματα αλληλογραφίας</translation>
    </message>
    <message>
        <source>Import iCalendar...</source>
        <translation>Λήψη iCalendar...</translation>
    </message>
    <message>
        <source>Import to-dos from an iCalendar file, as task programs write them</source>
        <translation>Εισαγωγή εργασιών από αρχείο iCalendar, όπως τα γράφουν τα προγράμματα εργασιών</translation>
    </message>
    <message>
        <source>Import to-dos from iCalendar</source>
        <translation>Εισαγωγή εργασιών από iCalendar</translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) went out without a date: their day, month and year make none.</source>
        <translation>
            <numerusform>%n εργασία εξήχθη χωρίς ημερομηνία: η ημέρα, ο μήνας και το έτος της δεν σχηματίζουν ημερομηνία.</numerusform>
            <numerusform>%n εργασίες εξήχθησαν χωρίς ημερομηνία: η ημέρα, ο μήνας και το έτος τους δεν σχηματίζουν ημερομηνία.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) would be added from %1.</source>
        <translation>
            <numerusform>%n εργασία θα προστεθεί από το %1.</numerusform>
            <numerusform>%n εργασίες θα προστεθούν από το %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) do not fit: the to-do list holds 5000.</source>
        <translation>
            <numerusform>%n εργασία δεν χωράει: η λίστα εργασιών χωράει 5000.</numerusform>
            <numerusform>%n εργασίες δεν χωρούν: η λίστα εργασιών χωράει 5000.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) already held would be skipped.</source>
        <translation>
            <numerusform>%n εργασία που υπάρχει ήδη θα παραλειφθεί.</numerusform>
            <numerusform>%n εργασίες που υπάρχουν ήδη θα παραλειφθούν.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) imported from %1 and saved</source>
        <translation>
            <numerusform>%n εργασία εισήχθη από το %1 και αποθηκεύτηκε</numerusform>
            <numerusform>%n εργασίες εισήχθησαν από το %1 και αποθηκεύτηκαν</numerusform>
        </translation>
    </message>
    <message>
        <source>Export iCalendar...</source>
        <translation>Εξαγωγή iCalendar...</translation>
    </message>
    <message>
        <source>Export the to-dos, birthdays and name days to an iCalendar file (todos.ics)</source>
        <translation>Εξαγωγή των εργασιών, των γενεθλίων και των γιορτών σε αρχείο iCalendar (todos.ics)</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Εξαγωγή CSV...</translation>
    </message>
    <message>
        <source>Export every contact as RFC 4180 CSV with a heading row, UTF-8 (contacts.csv)</source>
        <translation>Εξαγωγή όλων των επαφών σε CSV κατά RFC 4180 με γραμμή επικεφαλίδων, UTF-8 (contacts.csv)</translation>
    </message>
    <message>
        <source>Export contacts to vCard</source>
        <translation>Εξαγωγή επαφών σε vCard</translation>
    </message>
    <message>
        <source>vCard (*.vcf);;All files (*)</source>
        <translation>vCard (*.vcf);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Nothing was exported.</source>
        <translation>Δεν εξήχθη τίποτα.</translation>
    </message>
    <message numerus="yes">
        <source>%n contact(s) written to %1</source>
        <translation>
            <numerusform>%n επαφή γράφτηκε στο %1</numerusform>
            <numerusform>%n επαφές γράφτηκαν στο %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Export to-dos to iCalendar</source>
        <translation>Εξαγωγή εργασιών σε iCalendar</translation>
    </message>
    <message>
        <source>iCalendar (*.ics);;All files (*)</source>
        <translation>iCalendar (*.ics);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>The to-dos were not exported.</source>
        <translation>Οι εργασίες δεν εξήχθησαν.</translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s), with the birthdays and name days, written to %1</source>
        <translation>
            <numerusform>%n εργασία, με τα γενέθλια και τις γιορτές, γράφτηκε στο %1</numerusform>
            <numerusform>%n εργασίες, με τα γενέθλια και τις γιορτές, γράφτηκαν στο %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Export contacts as CSV</source>
        <translation>Εξαγωγή επαφών σε CSV</translation>
    </message>
    <message>
        <source>CSV (*.csv);;All files (*)</source>
        <translation>CSV (*.csv);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Import contacts from vCard</source>
        <translation>Εισαγωγή επαφών από vCard</translation>
    </message>
    <message>
        <source>vCard (*.vcf *.vcard);;All files (*)</source>
        <translation>vCard (*.vcf *.vcard);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Δεν εισήχθη τίποτα.</translation>
    </message>
    <message>
        <source>There is no file %1.</source>
        <translation>Δεν υπάρχει αρχείο %1.</translation>
    </message>
    <message>
        <source>Nothing was imported from %1.</source>
        <translation>Δεν εισήχθη τίποτα από το %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n contact(s) would be added from %1.</source>
        <translation>
            <numerusform>%n επαφή θα προστεθεί από το %1.</numerusform>
            <numerusform>%n επαφές θα προστεθούν από το %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) cannot be held and would be left out.</source>
        <translation>
            <numerusform>%n τιμή δεν μπορεί να κρατηθεί και θα παραλειφθεί.</numerusform>
            <numerusform>%n τιμές δεν μπορούν να κρατηθούν και θα παραλειφθούν.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n contact(s) do not fit: the address book holds 5000.</source>
        <translation>
            <numerusform>%n επαφή δεν χωρά: το ευρετήριο χωρά 5000.</numerusform>
            <numerusform>%n επαφές δεν χωρούν: το ευρετήριο χωρά 5000.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n contact(s) already held would be skipped.</source>
        <translation>
            <numerusform>%n επαφή που υπάρχει ήδη θα παραλειφθεί.</numerusform>
            <numerusform>%n επαφές που υπάρχουν ήδη θα παραλειφθούν.</numerusform>
        </translation>
    </message>
    <message>
        <source>The details list each of them.</source>
        <translation>Οι λεπτομέρειες τις αναφέρουν μία μία.</translation>
    </message>
    <message>
        <source>Import without them</source>
        <translation>Εισαγωγή χωρίς αυτές</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Εισαγωγή</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Διακοπή</translation>
    </message>
    <message>
        <source>Import stopped; nothing was imported.</source>
        <translation>Η εισαγωγή σταμάτησε· δεν εισήχθη τίποτα.</translation>
    </message>
    <message numerus="yes">
        <source>%n contact(s) imported from %1 and saved</source>
        <translation>
            <numerusform>%n επαφή εισήχθη από το %1 και αποθηκεύτηκε</numerusform>
            <numerusform>%n επαφές εισήχθησαν από το %1 και αποθηκεύτηκαν</numerusform>
        </translation>
    </message>
    <message>
        <source>Find &amp;doubles...</source>
        <translation>Εύρεση &amp;διπλών...</translation>
    </message>
    <message>
        <source>Import from %1</source>
        <translation>Εισαγωγή από %1</translation>
    </message>
    <message>
        <source>Imported from «%1»</source>
        <translation>Εισήχθησαν από «%1»</translation>
    </message>
</context>
<context>
    <name>almanox::gui::Updater</name>
    <message>
        <source>The old backup %1 could not be deleted.</source>
        <translation>Το παλιό αντίγραφο %1 δεν ήταν δυνατό να διαγραφεί.</translation>
    </message>
    <message>
        <source>The old updater %1 could not be moved aside: %2</source>
        <translation>Το παλιό πρόγραμμα ενημέρωσης %1 δεν ήταν δυνατό να μετακινηθεί: %2</translation>
    </message>
    <message>
        <source>The updater cannot be saved: the folder %1 is not there.</source>
        <translation>Το πρόγραμμα ενημέρωσης δεν μπορεί να αποθηκευτεί: ο φάκελος %1 δεν υπάρχει.</translation>
    </message>
    <message>
        <source>The update was not started.
</source>
        <translation>Η ενημέρωση δεν ξεκίνησε.
</translation>
    </message>
    <message>
        <source>The updater is not on the site, so nothing was updated; your old updater was kept.</source>
        <translation>Το πρόγραμμα ενημέρωσης δεν υπάρχει στον ιστότοπο, οπότε δεν ενημερώθηκε τίποτα· το παλιό σας πρόγραμμα ενημέρωσης κρατήθηκε.</translation>
    </message>
    <message>
        <source> The maker has been told.</source>
        <translation> Ο κατασκευαστής ενημερώθηκε.</translation>
    </message>
    <message>
        <source>The updater could not be downloaded.</source>
        <translation>Το πρόγραμμα ενημέρωσης δεν ήταν δυνατό να μεταφορτωθεί.</translation>
    </message>
    <message>
        <source>The updater&apos;s SHA-256 checksum could not be fetched, so the updater was not started.</source>
        <translation>Το άθροισμα ελέγχου SHA-256 του προγράμματος ενημέρωσης δεν ήταν δυνατό να ληφθεί, οπότε το πρόγραμμα ενημέρωσης δεν ξεκίνησε.</translation>
    </message>
    <message>
        <source>The site&apos;s checksum for the updater is not a SHA-256 digest, so the updater was not started.</source>
        <translation>Το άθροισμα ελέγχου του ιστότοπου για το πρόγραμμα ενημέρωσης δεν είναι σύνοψη SHA-256, οπότε το πρόγραμμα ενημέρωσης δεν ξεκίνησε.</translation>
    </message>
    <message>
        <source>The downloaded updater does not match the SHA-256 checksum the site publishes for it, so the updater was not started. The download was deleted, and your old updater was kept.</source>
        <translation>Το πρόγραμμα ενημέρωσης που μεταφορτώθηκε δεν ταιριάζει με το άθροισμα ελέγχου SHA-256 που δημοσιεύει ο ιστότοπος, οπότε δεν ξεκίνησε. Η μεταφόρτωση διαγράφηκε και το παλιό σας πρόγραμμα ενημέρωσης κρατήθηκε.</translation>
    </message>
    <message>
        <source>The updater could not be saved.
</source>
        <translation>Το πρόγραμμα ενημέρωσης δεν ήταν δυνατό να αποθηκευτεί.
</translation>
    </message>
    <message>
        <source>The updater %1 could not be made executable.</source>
        <translation>Το πρόγραμμα ενημέρωσης %1 δεν ήταν δυνατό να γίνει εκτελέσιμο.</translation>
    </message>
    <message>
        <source>The updater %1 could not be started: %2</source>
        <translation>Το πρόγραμμα ενημέρωσης %1 δεν ήταν δυνατό να ξεκινήσει: %2</translation>
    </message>
</context>
</TS>
