#pragma once
// The app speaks one language. AppLocalizations carries the resolved locale (its text
// form, "pt"), which the date formats pass on; the delegate decides which system locales
// are supported.

#include <QString>
#include <QStringList>

namespace vexo {

class AppLocalizations
{
public:
    explicit AppLocalizations(const QString &locale) : m_locale(locale) {}

    // The languages the app has texts for: exactly "pt".
    static QStringList languages() { return {QStringLiteral("pt")}; }

    // The locale's text form ("pt").
    QString languageCode() const { return m_locale; }

    // The instance for the locale the app runs in: the system locale resolved against
    // languages(), so any Portuguese (or unsupported) system locale gives "pt".
    static AppLocalizations of();
    // The supported locale for `systemLocale` ("pt_BR" gives "pt").
    static QString resolve(const QString &systemLocale);

private:
    QString m_locale;
};

class AppLocalizationsDelegate
{
public:
    // Supported when the locale's text form, less one trailing "_", is in languages():
    // "pt" and "pt_" are, "pt_BR" is not.
    static bool isSupported(const QString &locale);
    static AppLocalizations load(const QString &locale) { return AppLocalizations(locale); }
    static bool shouldReload() { return false; }
};

} // namespace vexo
