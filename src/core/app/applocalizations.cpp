/*
 * Picks a supported language for a system locale: the full name if supported, else its part before
 * the first "_", else the first listed language.
 */
#include "app/applocalizations.h"

#include <QLocale>

namespace vexo {

bool AppLocalizationsDelegate::isSupported(const QString &locale)
{
    QString name = locale;
    if (name.endsWith(QLatin1Char('_')))
        name.chop(1);
    return AppLocalizations::languages().contains(name);
}

QString AppLocalizations::resolve(const QString &systemLocale)
{
    if (AppLocalizationsDelegate::isSupported(systemLocale))
        return systemLocale;
    // "pt_BR" gives "pt" here; "de_DE" gives "de", which is unsupported, so the first language is
    // used.
    const QString language = systemLocale.section(QLatin1Char('_'), 0, 0);
    if (AppLocalizationsDelegate::isSupported(language))
        return language;
    return languages().first();
}

AppLocalizations AppLocalizations::of()
{
    return AppLocalizations(resolve(QLocale::system().name()));
}

} // namespace vexo
