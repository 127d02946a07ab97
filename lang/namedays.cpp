#include "lang/namedays.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

#include "lang/easter.h"
#include "store/cp1253.h"
#include "store/fold.h"

namespace almanox::namedays {
namespace {

constexpr FeastRule on(int day, int month) { return {FeastKind::fixed, day, month, 0}; }
constexpr FeastRule easter(int offset) { return {FeastKind::easter, 0, 0, offset}; }
constexpr FeastRule afterEaster(int day, int month, int offset) {
  return {FeastKind::afterEaster, day, month, offset};
}

// The calendar. Forms that stand for more than one name (Τάκης, Κική, Σούλα,
// Νάσος, Λάκης ...) are left out: a guess would name the wrong day. Latin
// spellings are those of the Greek names (Giorgos, Eleni), not the English
// names of the same saints (George, Helen), whose bearers need not keep the
// Orthodox calendar. Where a name has two customary days, both are kept, the
// more common first.
constexpr Name kNames[] = {
    // January
    {"Βασίλειος",
     "Βασίλειος Βασίλης Βασίλις Βασιλάκης Βάσος Vasilis Vasileios Vassilis",
     {on(1, 1)}},
    {"Βασιλική", "Βασιλική Βάσω Βασούλα Βασιλικούλα Βάσια Vasiliki", {on(1, 1)}},
    {"Θεοφάνης", "Θεοφάνης Φάνης Θεοφανία Θεοφάνεια Φανή", {on(6, 1)}},
    {"Ιορδάνης", "Ιορδάνης Ιορδάνα", {on(6, 1)}},
    {"Φώτιος", "Φώτιος Φώτης Φωτάκης", {on(6, 1), on(6, 2)}},
    {"Ιωάννης",
     "Ιωάννης Γιάννης Γιαννάκης Γιάννος Γιαννής Ιωάννα Γιάννα Γιαννούλα Ιωαννέτα Ioannis Giannis "
     "Yannis Ioanna",
     {on(7, 1)}},
    {"Πρόδρομος", "Πρόδρομος Προδρομή", {on(7, 1)}},
    {"Θεοδόσιος", "Θεοδόσιος Θεοδόσης", {on(11, 1)}},
    {"Τατιανή", "Τατιανή Τατιάνα Τάνια", {on(12, 1)}},
    {"Αντώνιος",
     "Αντώνιος Αντώνης Αντωνάκης Τόνης Αντωνία Αντωνούλα Τόνια Antonis Antonia",
     {on(17, 1)}},
    {"Αθανάσιος",
     "Αθανάσιος Θανάσης Θανασάκης Θάνος Αθανασία Θανασία Thanasis Athanasios",
     {on(18, 1), on(2, 5)}},
    {"Κύριλλος", "Κύριλλος Κυριλλία", {on(18, 1)}},
    {"Μακάριος", "Μακάριος Μακαρία", {on(19, 1)}},
    {"Ευθύμιος", "Ευθύμιος Ευθύμης Θύμιος Θυμιός", {on(20, 1)}},
    {"Μάξιμος", "Μάξιμος Μαξίμα", {on(21, 1)}},
    {"Νεόφυτος", "Νεόφυτος Νεοφύτη", {on(21, 1)}},
    {"Αγνή", "Αγνή Αγνούλα", {on(21, 1)}},
    {"Ευγένιος", "Ευγένιος", {on(21, 1)}},
    {"Αναστάσιος",
     "Αναστάσιος Τάσος Τασάκης Αναστάσης Ανέστης Ανέστος Anastasios Tasos",
     {easter(kEasterSunday), on(22, 1)}},
    {"Τιμόθεος", "Τιμόθεος Τίμος Τιμοθέα", {on(22, 1)}},
    {"Ξένη", "Ξένη Ξένια", {on(24, 1)}},
    {"Γρηγόριος", "Γρηγόριος Γρηγόρης Γρηγορία Grigoris", {on(25, 1)}},
    {"Ξενοφών", "Ξενοφών Ξενοφώντας Ξενοφώντα", {on(26, 1)}},
    {"Εφραίμ", "Εφραίμ", {on(28, 1)}},
    // February
    {"Τρύφων", "Τρύφων Τρύφωνας Τρυφωνία", {on(1, 2)}},
    {"Συμεών", "Συμεών Συμεώνης", {on(3, 2)}},
    {"Αγάθη", "Αγάθη Αγαθή Αγαθούλα", {on(5, 2)}},
    {"Παρθένιος", "Παρθένιος Παρθένης", {on(7, 2)}},
    {"Θεόδωρος",
     "Θεόδωρος Θόδωρος Θοδωρής Θοδωρός Θεοδωράκης Θοδωράκης Θοδόρης Theodoros Thodoris",
     {easter(kSaturdayOfTheodore), on(8, 2)}},
    {"Ζαχαρίας", "Ζαχαρίας Ζαχαρούλα", {on(8, 2), on(5, 9)}},
    {"Νικηφόρος", "Νικηφόρος Νικηφορία", {on(9, 2)}},
    {"Χαράλαμπος",
     "Χαράλαμπος Χαράλαμπης Χαραλάμπης Μπάμπης Χάρης Χαραλαμπία Charalampos Babis",
     {on(10, 2)}},
    {"Βλάσιος", "Βλάσιος Βλάσης Βλασία", {on(11, 2)}},
    {"Θεοδώρα", "Θεοδώρα Δώρα Θοδώρα Θεοδωρούλα", {on(11, 2), easter(kSundayOfOrthodoxy)}},
    {"Μελέτιος", "Μελέτιος Μελέτης Μελετία", {on(12, 2)}},
    {"Φιλοθέη", "Φιλοθέη Φιλοθέα", {on(19, 2)}},
    {"Λέων", "Λέων Λέοντας", {on(20, 2)}},
    {"Πολύκαρπος", "Πολύκαρπος", {on(23, 2)}},
    {"Ταράσιος", "Ταράσιος Ταράσης", {on(25, 2)}},
    {"Πορφύριος", "Πορφύριος Πορφύρης Πορφυρία", {on(26, 2)}},
    {"Φωτεινή", "Φωτεινή Φωτεινούλα Φωτούλα Fotini", {on(26, 2)}},
    // March
    {"Ευδοκία", "Ευδοκία Ευδοκιά", {on(1, 3)}},
    {"Αλέξιος", "Αλέξιος Αλεξία", {on(17, 3)}},
    {"Χρύσανθος", "Χρύσανθος Χρυσάνθη Χρυσάνθης", {on(19, 3)}},
    {"Ευάγγελος",
     "Ευάγγελος Βαγγέλης Βαγγελάκης Ευαγγελία Βαγγελιώ Βαγγελίτσα Ευαγγελινή Ευαγγελίνα Vangelis "
     "Evangelos Evangelia",
     {on(25, 3)}},
    {"Γαβριήλ", "Γαβριήλ Γαβρίλης Γαβριέλα Γαβριέλλα Gavriil", {on(8, 11), on(26, 3)}},
    // April
    {"Λάζαρος", "Λάζαρος Λαζαράκης Λάζος Λαζαρία Lazaros", {easter(kLazarusSaturday)}},
    {"Βάιος", "Βάιος Βάιας Βάια Βάγια Βαγιά Βαΐτσα", {easter(kPalmSunday)}},
    {"Λάμπρος", "Λάμπρος Λαμπράκης Λαμπρινή Λαμπρινός Λαμπρούλα Lambros", {easter(kEasterSunday)}},
    {"Ραφαήλ", "Ραφαήλ Ραφαέλα Ραφαηλία", {easter(kEasterTuesday)}},
    {"Ζωή", "Ζωή Ζωίτσα Ζήσης Ζώης Ζήσος Zoi", {easter(kLifeGivingSpring), on(2, 5)}},
    {"Πηγή", "Πηγή Πηγούλα", {easter(kLifeGivingSpring)}},
    {"Θωμάς", "Θωμάς Θωμαδάκης Thomas", {easter(kThomasSunday), on(6, 10)}},
    {"Σαλώμη", "Σαλώμη", {easter(kMyrrhBearers)}},
    {"Γεώργιος",
     "Γεώργιος Γιώργος Γιωργής Γιώργης Γιωργάκης Γιωργίκας Γεωργία Γιωργία Γεωργούλα Γωγώ "
     "Γιωργίτσα Γεωργίτσα Giorgos Georgios Yiorgos Yorgos Georgia",
     {afterEaster(23, 4, kEasterMonday)}},
    {"Μάρκος", "Μάρκος Μαρκούλης Markos", {afterEaster(25, 4, kEasterTuesday)}},
    {"Ιάσων", "Ιάσων Ιάσονας", {on(28, 4)}},
    {"Ιάκωβος", "Ιάκωβος Ιακωβίνα Jakovos", {on(23, 10), on(30, 4)}},
    // May
    {"Ιερεμίας", "Ιερεμίας", {on(1, 5)}},
    {"Ειρήνη", "Ειρήνη Ρένα Ρενιώ Ειρηνούλα Ρήνη Irini Eirini", {on(5, 5)}},
    {"Θεολόγος", "Θεολόγος Θεολογία", {on(8, 5), on(26, 9)}},
    {"Χριστόφορος", "Χριστόφορος Χριστοφόρος Χριστόφας Christoforos", {on(9, 5)}},
    {"Επιφάνιος", "Επιφάνιος Επιφάνης Επιφανία", {on(12, 5)}},
    {"Γλυκερία", "Γλυκερία Γλυκερή Γλυκούλα", {on(13, 5)}},
    {"Ισίδωρος", "Ισίδωρος Ισιδώρα Σιδέρης", {on(14, 5)}},
    {"Αχίλλειος", "Αχίλλειος Αχιλλέας Αχιλλεύς Αχιλλία Achilleas", {on(15, 5)}},
    {"Κωνσταντίνος",
     "Κωνσταντίνος Κώστας Κωστής Κωστάκης Κώτσος Ντίνος Κωνσταντής Κωνσταντίνα Ντίνα Κωστούλα "
     "Κωνσταντία Konstantinos Kostas Costas Konstantina",
     {on(21, 5)}},
    {"Ελένη", "Ελένη Λένα Λενιώ Έλενα Ελενίτσα Ελενάκι Λενάκι Eleni Elena", {on(21, 5)}},
    {"Θεοδοσία", "Θεοδοσία Δόσια", {on(29, 5)}},
    // June
    {"Ιουστίνος", "Ιουστίνος", {on(1, 6)}},
    {"Μάρθα", "Μάρθα", {on(4, 6)}},
    {"Καλλιόπη", "Καλλιόπη Καλλιοπίτσα Kalliopi", {on(8, 6)}},
    {"Βαρθολομαίος", "Βαρθολομαίος", {on(11, 6)}},
    {"Βαρνάβας", "Βαρνάβας", {on(11, 6)}},
    {"Ονούφριος", "Ονούφριος Ονούφρης", {on(12, 6)}},
    {"Ελισσαίος", "Ελισσαίος Ελισαίος", {on(14, 6)}},
    {"Πέτρος", "Πέτρος Πετράκης Πέτρα Πετρούλα Πετρίνα Petros", {on(29, 6)}},
    {"Παύλος", "Παύλος Παυλάκης Παυλίνα Παύλα Παυλίνος Pavlos Pavlina", {on(29, 6)}},
    {"Απόστολος", "Απόστολος Τόλης Αποστόλης Αποστολία Apostolos", {on(30, 6)}},
    // July
    {"Κοσμάς", "Κοσμάς Κοσμία", {on(1, 7), on(1, 11)}},
    {"Δαμιανός", "Δαμιανός Δαμιανή Δαμιάνα", {on(1, 7), on(1, 11)}},
    {"Ανάργυρος", "Ανάργυρος Αργύρης Αργυρώ Αργυρούλα Αργύριος Αναργυρία", {on(1, 7), on(1, 11)}},
    {"Κυριακή", "Κυριακή Κυριακούλα Kyriaki", {on(7, 7)}},
    {"Κυριάκος", "Κυριάκος Κυριακάκης Kyriakos", {on(7, 7)}},
    {"Προκόπιος", "Προκόπιος Προκόπης Προκοπία", {on(8, 7)}},
    {"Ευφημία", "Ευφημία Έφη Φίφη Ευφημούλα Efi", {on(11, 7), on(16, 9)}},
    {"Όλγα", "Όλγα Olga", {on(11, 7)}},
    {"Μαρίνα", "Μαρίνα Μαρινέλα Μαρινούλα Marina", {on(17, 7)}},
    {"Μαργαρίτα", "Μαργαρίτα Μαργαρώ Margarita", {on(17, 7)}},
    {"Μακρίνα", "Μακρίνα", {on(19, 7)}},
    {"Ηλίας", "Ηλίας Λιάς Ηλιάνα Ηλιάννα Ηλιούλα Ilias", {on(20, 7)}},
    {"Μαρκέλλα", "Μαρκέλλα Μαρκέλα", {on(22, 7)}},
    {"Μαγδαληνή", "Μαγδαληνή Μαγδαλινή Μάγδα Μαγδαλένα", {on(22, 7)}},
    {"Χριστίνα", "Χριστίνα Χριστινούλα Christina", {on(24, 7)}},
    {"Άννα", "Άννα Αννούλα Αννίτσα Αννέτα Αννιώ Anna", {on(25, 7), on(9, 9)}},
    {"Παρασκευή", "Παρασκευή Βούλα Παρασκευούλα Βιβή Παρασκευάς Paraskevi", {on(26, 7)}},
    {"Παντελεήμων", "Παντελεήμων Παντελεήμονας Παντελής Παντελίτσα Pantelis", {on(27, 7)}},
    {"Χρυσοβαλάντω", "Χρυσοβαλάντω Χρυσοβαλάντης Χρυσοβαλάντη Βαλάντω", {on(28, 7)}},
    // August
    {"Σωτήριος", "Σωτήριος Σωτήρης Σωτηρία Σωτηρούλα Sotiris Sotiria", {on(6, 8)}},
    {"Τριαντάφυλλος", "Τριαντάφυλλος Τριανταφυλλιά", {on(8, 8)}},
    {"Λαυρέντιος", "Λαυρέντιος Λαυρέντης", {on(10, 8)}},
    {"Μαρία",
     "Μαρία Μαίρη Μαρούλα Μάρω Μαριώ Μαρίκα Μαριγώ Μαριέττα Μαριάνθη Μαριλένα Μαριάννα Μαριάνα "
     "Maria",
     {on(15, 8)}},
    {"Παναγιώτης",
     "Παναγιώτης Πάνος Παναγής Γιώτης Πανάγος Παναγιωτάκης Panagiotis Panos",
     {on(15, 8)}},
    {"Παναγιώτα", "Παναγιώτα Γιώτα Γιωτούλα Παναγιούλα Panagiota Giota", {on(15, 8)}},
    {"Δέσποινα", "Δέσποινα Δεσποινούλα Ντέπη Despina", {on(15, 8)}},
    {"Γεράσιμος", "Γεράσιμος Γεράσιμη Gerasimos", {on(16, 8), on(20, 10)}},
    {"Σταμάτιος", "Σταμάτιος Σταμάτης Σταματία Ματούλα Stamatis", {on(16, 8)}},
    {"Μύρων", "Μύρων Μύρωνας", {on(17, 8)}},
    {"Σαμουήλ", "Σαμουήλ", {on(20, 8)}},
    {"Τίτος", "Τίτος", {on(25, 8)}},
    {"Αδριανός", "Αδριανός Αδριανή Αδριάνα", {on(26, 8)}},
    {"Ναταλία", "Ναταλία", {on(26, 8)}},
    {"Φανούριος", "Φανούριος Φανούρης Φανουρία", {on(27, 8)}},
    {"Μωυσής", "Μωυσής Μωυσέας", {on(28, 8)}},
    {"Αλέξανδρος",
     "Αλέξανδρος Αλέκος Αλεξάνδρα Αλεξανδρούλα Σάντρα Alexandros Alexandra",
     {on(30, 8)}},
    // September
    {"Μάμας", "Μάμας Μάμαντας", {on(2, 9)}},
    {"Ελισάβετ", "Ελισάβετ Ελίζα Λίζα Μπέτυ Elisavet", {on(5, 9)}},
    {"Ιωακείμ", "Ιωακείμ Ιωακίμ", {on(9, 9)}},
    {"Κορνήλιος", "Κορνήλιος Κορνηλία", {on(13, 9)}},
    {"Σταύρος",
     "Σταύρος Σταυράκης Σταυρούλα Σταυριανή Σταυρίνα Σταυρής Stavros Stavroula",
     {on(14, 9)}},
    {"Νικήτας", "Νικήτας Νικήτα", {on(15, 9)}},
    {"Σοφία", "Σοφία Σόφη Σοφούλα Sofia", {on(17, 9)}},
    {"Πίστη", "Πίστη", {on(17, 9)}},
    {"Ελπίδα", "Ελπίδα Ελπίς Ελπινίκη Elpida", {on(17, 9)}},
    {"Αγάπη", "Αγάπη Αγαπούλα", {on(17, 9)}},
    {"Ευστάθιος", "Ευστάθιος Στάθης Ευστάθης Ευσταθία Σταθούλα", {on(20, 9)}},
    {"Πολυξένη", "Πολυξένη Πολυξένια", {on(23, 9)}},
    {"Θέκλα", "Θέκλα", {on(24, 9)}},
    {"Ευφροσύνη", "Ευφροσύνη Φρόσω Φροσύνη Φροσούλα", {on(25, 9)}},
    // October
    {"Ρωμανός", "Ρωμανός Ρωμανή", {on(1, 10)}},
    {"Κυπριανός", "Κυπριανός", {on(2, 10)}},
    {"Ιουστίνη", "Ιουστίνη Ιουστίνα", {on(2, 10)}},
    {"Διονύσιος", "Διονύσιος Διονύσης Ντένης Διονυσία Dionysis", {on(3, 10), on(17, 12)}},
    {"Σέργιος", "Σέργιος Σέργης Σεργία", {on(7, 10)}},
    {"Βάκχος", "Βάκχος", {on(7, 10)}},
    {"Πελαγία", "Πελαγία Πελαγίτσα", {on(8, 10)}},
    {"Χρυσή", "Χρυσή Χρυσούλα Χρύσα Χρυσώ", {on(13, 10)}},
    {"Λουκάς", "Λουκάς Loukas", {on(18, 10)}},
    {"Κλεοπάτρα", "Κλεοπάτρα", {on(19, 10)}},
    {"Αρτέμιος", "Αρτέμιος Αρτέμης Αρτεμισία", {on(20, 10)}},
    {"Δημήτριος",
     "Δημήτριος Δημήτρης Μήτσος Μίμης Δημητράκης Δήμος Μητσάκης Δημητρία Δήμητρα Δημητρούλα Μίμη "
     "Μιμίκα Dimitris Dimitrios Dimitra",
     {on(26, 10)}},
    {"Νέστωρ", "Νέστωρ Νέστορας", {on(27, 10)}},
    // November
    {"Μιχαήλ",
     "Μιχαήλ Μιχάλης Μιχαλάκης Μιχάλος Μιχαέλα Μιχαήλα Μιχαλία Μιχαηλία Michalis Michail",
     {on(8, 11)}},
    {"Άγγελος",
     "Άγγελος Αγγελής Αγγελική Αγγέλα Αγγελίνα Αγγελικούλα Angelos Angeliki",
     {on(8, 11)}},
    {"Ταξιάρχης", "Ταξιάρχης Ταξιαρχία", {on(8, 11)}},
    {"Νεκτάριος", "Νεκτάριος Νεκτάρης Νεκταρία Nektarios", {on(9, 11)}},
    {"Ορέστης", "Ορέστης", {on(10, 11)}},
    {"Μηνάς", "Μηνάς", {on(11, 11)}},
    {"Βίκτωρ", "Βίκτωρ Βίκτωρας Βίκτορας Βικτωρία Βικτώρια Viktor", {on(11, 11)}},
    {"Χρυσόστομος", "Χρυσόστομος Χρυσοστόμη", {on(13, 11), on(27, 1)}},
    {"Φίλιππος", "Φίλιππος Φιλιππία Φίλιππα Filippos", {on(14, 11)}},
    {"Ματθαίος", "Ματθαίος Μαθιός Ματθαία Matthaios", {on(16, 11)}},
    {"Αικατερίνη",
     "Αικατερίνη Κατερίνα Κατερινιώ Καίτη Κατίνα Κατερινούλα Κάτια Κατερινάκι Katerina Aikaterini "
     "Ekaterini",
     {on(25, 11)}},
    {"Μερκούριος", "Μερκούριος Μερκούρης", {on(25, 11)}},
    {"Στυλιανός", "Στυλιανός Στέλιος Στελάκης Στυλιανή Στέλλα Στέλα Stelios Stella", {on(26, 11)}},
    {"Ανδρέας", "Ανδρέας Αντρέας Ανδρούλα Ανδριανή Αντριάνα Andreas", {on(30, 11)}},
    // December
    {"Βαρβάρα", "Βαρβάρα Βαρβαρούλα Varvara", {on(4, 12)}},
    {"Σάββας", "Σάββας Σαββάκης Σαββίνα Σάββω Savvas", {on(5, 12)}},
    {"Νικόλαος",
     "Νικόλαος Νίκος Νικολής Νικόλας Νικολάκης Νικολέτα Νικολίνα Νικολίτσα Νικολέττα Nikos "
     "Nikolaos Nikolas Nikoleta",
     {on(6, 12)}},
    {"Αμβρόσιος", "Αμβρόσιος Αμβρόσης Αμβροσία", {on(7, 12)}},
    {"Σπυρίδων",
     "Σπυρίδων Σπυρίδωνας Σπύρος Σπυράκης Σπυριδούλα Σπυριδωνία Spyros Spiros",
     {on(12, 12)}},
    {"Ευστράτιος", "Ευστράτιος Στρατής Στράτος Ευστρατία Stratos", {on(13, 12)}},
    {"Ελευθέριος",
     "Ελευθέριος Λευτέρης Λευτεράκης Ελευθερία Λευτερία Eleftherios Lefteris Eleftheria",
     {on(15, 12)}},
    {"Θεοφανώ", "Θεοφανώ", {on(16, 12)}},
    {"Δανιήλ", "Δανιήλ Δανιέλα", {on(17, 12)}},
    {"Ιγνάτιος", "Ιγνάτιος Ιγνάτης", {on(20, 12)}},
    {"Θεμιστοκλής", "Θεμιστοκλής Θέμης", {on(21, 12)}},
    {"Αναστασία", "Αναστασία Τασία Τασούλα Anastasia", {on(22, 12), easter(kEasterSunday)}},
    {"Ευγενία", "Ευγενία Ευγενούλα Evgenia", {on(24, 12)}},
    {"Χρήστος", "Χρήστος Χρηστάκης Χρίστος Christos", {on(25, 12)}},
    {"Εμμανουήλ",
     "Εμμανουήλ Μανώλης Μανόλης Μανωλάκης Μάνος Εμμανουέλα Μανουέλα Manolis",
     {on(25, 12)}},
    {"Στέφανος", "Στέφανος Στεφανής Στεφανία Στέφη Stefanos", {on(27, 12)}},
};

char withoutMark(unsigned char folded) {
  switch (folded) {
    case 0xA2:
      return '\xC1';  // Ά -> Α
    case 0xB8:
      return '\xC5';  // Έ -> Ε
    case 0xB9:
      return '\xC7';  // Ή -> Η
    case 0xBA:        // Ί
    case 0xDA:        // Ϊ
    case 0xFA:        // ϊ
    case 0xC0:
      return '\xC9';  // ΐ -> Ι
    case 0xBC:
      return '\xCF';  // Ό -> Ο
    case 0xBE:        // Ύ
    case 0xDB:        // Ϋ
    case 0xFB:        // ϋ
    case 0xE0:
      return '\xD5';  // ΰ -> Υ
    case 0xBF:
      return '\xD9';  // Ώ -> Ω
    default:
      return static_cast<char>(folded);
  }
}

using Index = std::unordered_map<std::string, const Name*>;

// Every form of every name by its key. A form given twice within one name
// is harmless; the calendar's own test sees that no form names two names.
const Index& index() {
  static const Index built = [] {
    Index map;
    for (const Name& name : kNames) {
      std::string_view forms = name.forms;
      std::size_t start = 0;
      while (start < forms.size()) {
        std::size_t end = forms.find(' ', start);
        if (end == std::string_view::npos) end = forms.size();
        if (end > start) {
          cp1253::EncodeResult form = cp1253::fromUtf8(forms.substr(start, end - start));
          if (form.ok) map.emplace(nameKey(form.bytes), &name);
        }
        start = end + 1;
      }
    }
    return map;
  }();
  return built;
}

const Name* findKey(const std::string& key) {
  if (key.empty()) return nullptr;
  auto found = index().find(key);
  return found == index().end() ? nullptr : found->second;
}

}  // namespace

int Name::feastCount() const {
  int count = 0;
  while (count < kMaxFeasts && feasts[count].kind != FeastKind::none) ++count;
  return count;
}

std::span<const Name> allNames() { return kNames; }

std::string nameKey(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t");
  std::string key = fold(text.substr(first, last - first + 1));
  for (char& c : key) c = withoutMark(static_cast<unsigned char>(c));
  return key;
}

const Name* findName(std::string_view firstName) {
  const std::string key = nameKey(firstName);
  if (const Name* whole = findKey(key)) return whole;
  // The first word of a double name or of a name with an initial after it.
  const std::size_t cut = key.find_first_of(" -.,/");
  if (cut == std::string::npos) return nullptr;
  return findKey(key.substr(0, cut));
}

namespace {

bool isRealDate(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return parseIsoDate(text).has_value();
}

}  // namespace

std::optional<Date> feastDate(const FeastRule& rule, int year) {
  switch (rule.kind) {
    case FeastKind::none:
      return std::nullopt;
    case FeastKind::fixed:
      if (!isRealDate(year, rule.month, rule.day)) return std::nullopt;
      return Date{year, rule.month, rule.day};
    case FeastKind::easter: {
      auto sunday = orthodoxEaster(year);
      if (!sunday) return std::nullopt;
      return addDays(*sunday, rule.easterOffset);
    }
    case FeastKind::afterEaster: {
      auto sunday = orthodoxEaster(year);
      if (!sunday) return std::nullopt;
      const Date fixed{year, rule.month, rule.day};
      if (daysSinceEpoch(fixed) <= daysSinceEpoch(*sunday)) {
        return addDays(*sunday, rule.easterOffset);
      }
      return fixed;
    }
  }
  return std::nullopt;
}

std::vector<Celebration> celebrationsIn(const Name& name, int year) {
  std::vector<Celebration> out;
  for (int i = 0; i < name.feastCount(); ++i) {
    if (auto date = feastDate(name.feasts[i], year)) out.push_back({&name, name.feasts[i], *date});
  }
  return out;
}

std::optional<Celebration> celebrationOn(const Name& name, const Date& day) {
  for (const Celebration& c : celebrationsIn(name, day.year)) {
    if (c.date.month == day.month && c.date.day == day.day) return c;
  }
  return std::nullopt;
}

namespace {

std::string dayAndMonth(int day, int month) {
  return std::to_string(day) + "/" + std::to_string(month);
}

std::string easterDay(int offset) {
  switch (offset) {
    case kSaturdayOfTheodore:
      return "Saturday of the first week of Lent";
    case kSundayOfOrthodoxy:
      return "first Sunday of Lent";
    case kLazarusSaturday:
      return "Saturday before Palm Sunday";
    case kPalmSunday:
      return "Palm Sunday";
    case kEasterSunday:
      return "Easter Sunday";
    case kEasterMonday:
      return "Easter Monday";
    case kEasterTuesday:
      return "Easter Tuesday";
    case kLifeGivingSpring:
      return "Friday after Easter";
    case kThomasSunday:
      return "Sunday after Easter";
    case kMyrrhBearers:
      return "second Sunday after Easter";
    default:
      break;
  }
  const int days = offset < 0 ? -offset : offset;
  return std::to_string(days) + (days == 1 ? " day " : " days ") +
         (offset < 0 ? "before Easter" : "after Easter");
}

}  // namespace

std::string describe(const FeastRule& rule) {
  switch (rule.kind) {
    case FeastKind::none:
      return std::string();
    case FeastKind::fixed:
      return dayAndMonth(rule.day, rule.month);
    case FeastKind::easter:
      return easterDay(rule.easterOffset);
    case FeastKind::afterEaster: {
      const std::string fixed = dayAndMonth(rule.day, rule.month);
      return fixed + ", or " + easterDay(rule.easterOffset) + " when " + fixed +
             " falls on or before Easter Sunday";
    }
  }
  return std::string();
}

}  // namespace almanox::namedays
