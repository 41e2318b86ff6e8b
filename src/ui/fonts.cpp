/*
 * Walks the embedded font folder, adds each file to the application font database and collects the
 * family names it reports, dropping duplicates.
 */
#include "fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "vexo.fonts")

namespace vexo::ui {

QStringList registerFonts()
{
    QStringList families;
    QDirIterator it(QStringLiteral(":/vexo/fonts"), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const int id = QFontDatabase::addApplicationFont(path);
        // A negative id means the database rejected the file; it is logged and the loop moves on
        // to the next one.
        if (id < 0) {
            qCWarning(lcFonts) << "cannot load font" << path;
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}

} // namespace vexo::ui
