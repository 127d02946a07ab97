#include "ui/language.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>
#include <string>

#include "store/atomic_file.h"

namespace almanox::gui {
namespace {

constexpr char kLanguageKey[] = "language=";

// The translations live as long as the program; English has none.
struct Translators {
  QTranslator program;
  QTranslator qt;
  bool loaded = false;
  bool installed = false;
  Language language = Language::english;
};

Translators& translators() {
  static Translators t;
  return t;
}

void load(Translators& t) {
  if (t.loaded) return;
  t.loaded = true;
  if (!t.program.load(QStringLiteral(":/i18n/almanox_el.qm")))
    qWarning("The Greek translation of the program is missing; the windows stay in English.");
  if (!t.qt.load(QStringLiteral(":/i18n/qt_el.qm")))
    qWarning("The Greek translation of Qt's dialogs is missing.");
}

}  // namespace

std::optional<Language> parseLanguage(const QString& code) {
  const QString c = code.trimmed().toLower();
  if (c == QLatin1String("en")) return Language::english;
  if (c == QLatin1String("el")) return Language::greek;
  return std::nullopt;
}

QString languageCode(Language language) {
  return language == Language::greek ? QStringLiteral("el") : QStringLiteral("en");
}

Language systemLanguage(const QLocale& system) {
  // The interface languages in the order the user prefers them (LANGUAGE,
  // then LC_MESSAGES and LANG); the first decides.
  const QStringList preferred = system.uiLanguages();
  const QString first = preferred.isEmpty() ? system.name() : preferred.first();
  return first.startsWith(QLatin1String("el")) ? Language::greek : Language::english;
}

QString languageSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/almanox/settings.conf");
}

std::optional<Language> rememberedLanguage() {
  std::string bytes;
  const FileRead read = readWholeFile(languageSettingsPath().toStdString(), bytes);
  if (!read.ok()) return std::nullopt;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    if (line.rfind(kLanguageKey, 0) == 0) {
      return parseLanguage(QString::fromStdString(line.substr(sizeof kLanguageKey - 1)));
    }
    start = end + 1;
  }
  return std::nullopt;
}

Status rememberLanguage(Language language) {
  const QString path = languageSettingsPath();
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    return Status::failure(
        QCoreApplication::translate("almanox::gui::Language", "The folder %1 could not be made.")
            .arg(folder)
            .toStdString());
  }
  const std::string text = kLanguageKey + languageCode(language).toStdString() + "\n";
  // Unsynced: the choice is made again with one click, and waiting for the
  // disk would delay the switch.
  return writeFileAtomically(
      path.toStdString(), [&text](const ByteSink& put) { put(text); }, Durability::unsynced);
}

Language startLanguage() {
  const QString override = qEnvironmentVariable("ALMANOX_LANGUAGE");
  if (!override.isEmpty()) {
    if (auto language = parseLanguage(override)) return *language;
    qWarning("ALMANOX_LANGUAGE=%s is neither en nor el; it is ignored.", qPrintable(override));
  }
  if (auto remembered = rememberedLanguage()) return *remembered;
  return systemLanguage();
}

QLocale localeOf(Language language, const QLocale& system) {
  if (language == Language::greek) {
    return system.language() == QLocale::Greek ? system : QLocale(QLocale::Greek, QLocale::Greece);
  }
  return system.language() == QLocale::English ? system
                                               : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

void installLanguage(Language language) {
  Translators& t = translators();
  const QLocale locale = localeOf(language);
  QLocale::setDefault(locale);
  // Widgets copy the default locale when they are made; the windows that
  // exist already take the new one (their children follow them).
  for (QWidget* window : QApplication::topLevelWidgets()) window->setLocale(locale);
  if (t.installed) {
    QCoreApplication::removeTranslator(&t.program);
    QCoreApplication::removeTranslator(&t.qt);
    t.installed = false;
  }
  t.language = language;
  if (language == Language::greek) {
    load(t);
    // Each installation sends a LanguageChange to every widget.
    QCoreApplication::installTranslator(&t.qt);
    QCoreApplication::installTranslator(&t.program);
    t.installed = true;
  } else {
    // Removing sends a LanguageChange as well; a switch to English when no
    // translation was installed still has every window put its texts.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  }
  // The application passes the change on to the windows by posted events;
  // they are delivered now, so that the switch is done when this returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

Language installedLanguage() { return translators().language; }

QString greekTranslation(const char* context, const char* source) {
  Translators& t = translators();
  load(t);
  const QString text = t.program.translate(context, source);
  return text.isEmpty() ? QString::fromUtf8(source) : text;
}

}  // namespace almanox::gui
