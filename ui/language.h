#pragma once

// The interface language. Every text of the windows is English in the source
// and goes through Qt's translation system; Greek is a translation built into
// the program (lang/almanox_el.ts, and lang/qt_el.ts for the words of Qt's
// own dialogs). Installing a language sends every widget a LanguageChange,
// on which each window puts its texts in the new language: the two language
// buttons switch every window at once.
//
// The language of a start: ALMANOX_LANGUAGE=en|el when set, else the choice
// remembered from the last switch, else the system's (Greek for "el",
// English otherwise). The choice is remembered in a small settings file of
// the user's (see languageSettingsPath()), never in the data file: the data
// is the same whichever language shows it.

#include <QLocale>
#include <QString>
#include <optional>

#include "lang/captions.h"
#include "store/status.h"

namespace almanox::gui {

// "en" or "el" (the override and the settings file spell them so).
std::optional<Language> parseLanguage(const QString& code);
QString languageCode(Language language);

// Greek when the system's first interface language is Greek.
Language systemLanguage(const QLocale& system = QLocale::system());

// Where the choice is remembered: "almanox/settings.conf" in the user's
// configuration folder ($XDG_CONFIG_HOME, ~/.config), since the language is
// the user's and not the data's, and the working folder may be shared or
// read-only.
QString languageSettingsPath();

// The remembered choice; nothing when there is none, or the file holds no
// language this program knows.
std::optional<Language> rememberedLanguage();

// Writes the choice, replacing the settings file as a whole or not at all.
Status rememberLanguage(Language language);

// ALMANOX_LANGUAGE, else the remembered choice, else the system's language.
Language startLanguage();

// Installs the translations of `language` (none for English, the source
// language) and makes its locale the default, so that dates and numbers of
// the windows follow the language shown. Every widget gets a LanguageChange.
void installLanguage(Language language);
Language installedLanguage();

// The Greek text of `source` in `context`, whichever language is shown (the
// to-do types are recognised in both); `source` when it has none.
QString greekTranslation(const char* context, const char* source);

// The locale of the language shown: the system's when it speaks that
// language (keeping its country's formats), else Greek of Greece or British
// English (day before month, as a Greek user reads dates).
QLocale localeOf(Language language, const QLocale& system = QLocale::system());

}  // namespace almanox::gui
