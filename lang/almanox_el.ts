<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Could not save &quot;%1&quot; (%2: %3). The previous file was left as it was.</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση του &quot;%1&quot; (%2: %3). Το προηγούμενο αρχείο έμεινε όπως ήταν.</translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot;: %2. The previous file was left as it was.</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση του &quot;%1&quot;: %2. Το προηγούμενο αρχείο έμεινε όπως ήταν.</translation>
    </message>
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
        <translation>%1 του %2 δεν διαβάστηκαν (πρώτη: γραμμή %3)· %4 έδωσαν πεδίο που δίνει ξανά μια επόμενη γραμμή (φορτώθηκε η επόμενη τιμή)</translation>
    </message>
    <message>
        <source>%1 of %2 could not be read (first: line %3); %4 gave fields that later lines give again (the later value was loaded)</source>
        <translation>%1 του %2 δεν διαβάστηκαν (πρώτη: γραμμή %3)· %4 έδωσαν πεδία που δίνουν ξανά επόμενες γραμμές (φορτώθηκε η επόμενη τιμή)</translation>
    </message>
    <message>
        <source>%1 of %2 could not be read (first: line %3)</source>
        <translation>%1 του %2 δεν διαβάστηκαν (πρώτη: γραμμή %3)</translation>
    </message>
    <message>
        <source>%1 of %2 gave a field that a later line gives again (the later value was loaded)</source>
        <translation>%1 του %2 έδωσαν πεδίο που δίνει ξανά μια επόμενη γραμμή (φορτώθηκε η επόμενη τιμή)</translation>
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
        <source>Search %1 days Arround</source>
        <translation>Αναζήτηση ±%1 ημ.</translation>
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
        <source>Send</source>
        <translation>Αποστολή</translation>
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
    <name>YesNoWindow</name>
    <message>
        <source>Yes</source>
        <translation>Ναι</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Όχι</translation>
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
        <source>View entry</source>
        <translation>Επισκόπηση</translation>
    </message>
    <message>
        <source>view entry</source>
        <translation>επισκόπηση εγγραφής</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Νέα</translation>
    </message>
    <message>
        <source>New Contact</source>
        <translation>Νέα επαφή</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Αποθήκευση αλλαγών</translation>
    </message>
    <message>
        <source>Save + New</source>
        <translation>Αποθήκευση + Νέα</translation>
    </message>
    <message>
        <source>Save Changes and start a new Contact</source>
        <translation>Αποθήκευση αλλαγών και έναρξη νέας επαφής</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Delete Contact</source>
        <translation>Διαγραφή επαφής</translation>
    </message>
    <message>
        <source>New To Do</source>
        <translation>Νέα εργασία</translation>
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
        <source>Are you sure you want to delete?</source>
        <translation>Είστε βέβαιοι ότι θέλετε να γίνει διαγραφή;</translation>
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
</context>
<context>
    <name>almanox::gui::Language</name>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Ο φάκελος %1 δεν ήταν δυνατό να δημιουργηθεί.</translation>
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
    <message>
        <source>Error getting HostName</source>
        <translation>Σφάλμα κατά την εύρεση του ονόματος υπολογιστή</translation>
    </message>
    <message>
        <source>Error getting IP from HostName</source>
        <translation>Σφάλμα κατά την εύρεση της διεύθυνσης IP από το όνομα υπολογιστή</translation>
    </message>
</context>
<context>
    <name>almanox::gui::SearchResultsView</name>
    <message>
        <source>Search Results</source>
        <translation>Αποτελέσματα αναζήτησης</translation>
    </message>
    <message>
        <source>Search Today&apos;s events</source>
        <translation>Σημερινά γεγονότα</translation>
    </message>
    <message>
        <source>Days before and after today</source>
        <translation>Ημέρες πριν και μετά από σήμερα</translation>
    </message>
    <message>
        <source>Show Overdue events</source>
        <translation>Εκπρόθεσμα γεγονότα</translation>
    </message>
    <message>
        <source>Word to search</source>
        <translation>Λέξη για αναζήτηση</translation>
    </message>
    <message>
        <source>Search Word</source>
        <translation>Αναζήτηση λέξης</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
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
    <message>
        <source> Results found</source>
        <translation> αποτελέσματα βρέθηκαν</translation>
    </message>
    <message>
        <source> (%1 in all, more not shown)</source>
        <translation> (%1 συνολικά, τα υπόλοιπα δεν εμφανίζονται)</translation>
    </message>
    <message>
        <source>Name days today</source>
        <translation>Σημερινές γιορτές</translation>
    </message>
    <message>
        <source>The contacts whose name day is today: by their name-day fields, and by the calendar for those whose fields are empty</source>
        <translation>Οι επαφές που γιορτάζουν σήμερα: από τα πεδία της γιορτής τους, και από το εορτολόγιο για όσες έχουν κενά τα πεδία</translation>
    </message>
    <message>
        <source>         Nameday (calendar):</source>
        <translation>         Γιορτή (εορτολόγιο):</translation>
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
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Αποθήκευση αλλαγών</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cancel Changes</source>
        <translation>Ακύρωση αλλαγών</translation>
    </message>
    <message>
        <source>New Entry</source>
        <translation>Νέα εγγραφή</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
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
</context>
<context>
    <name>almanox::gui::TodoGridModel</name>
    <message>
        <source>Date</source>
        <translation>Ημερομηνία</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Περιγραφή</translation>
    </message>
</context>
<context>
    <name>almanox::gui::TodoListView</name>
    <message>
        <source>To Do List</source>
        <translation>Λίστα εργασιών</translation>
    </message>
    <message>
        <source>New Entry</source>
        <translation>Νέα εγγραφή</translation>
    </message>
    <message>
        <source>View Entry</source>
        <translation>Προβολή εγγραφής</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>almanox::gui::ToolsView</name>
    <message>
        <source>  Tools  </source>
        <translation>  Εργαλεία  </translation>
    </message>
    <message>
        <source>Backup Almanox + date</source>
        <translation>Αντίγραφο Almanox + ημερομηνία</translation>
    </message>
    <message>
        <source>Export to Excel &quot;address.csv&quot;</source>
        <translation>Εξαγωγή για Excel &quot;address.csv&quot;</translation>
    </message>
    <message>
        <source>Check Consistency</source>
        <translation>Έλεγχος συνέπειας</translation>
    </message>
    <message>
        <source>Switch Language to English</source>
        <translation>Αλλαγή γλώσσας στα Αγγλικά</translation>
    </message>
    <message>
        <source>Switch Language to Greek</source>
        <translation>Αλλαγή γλώσσας στα Ελληνικά</translation>
    </message>
    <message>
        <source>Check Thnigs to do (if any)</source>
        <translation>Έλεγχος εργασιών (αν υπάρχουν)</translation>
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
