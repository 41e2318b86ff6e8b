/*
 * Rebuilds the masked text from scratch on each call, ignoring slashes and letters already in the
 * input.
 */
#include "components/gravar_cobranca/datemask.h"

namespace vexo {

QString DateMask::apply(const QString &typed)
{
    QString masked;
    int digits = 0;
    for (const QChar c : typed) {
        // Only ASCII digits count. For example, "1a2345678901" becomes "12/34/5678".
        if (!c.isDigit() || c.unicode() > 0x7f)
            continue;
        if (digits == 8)
            break;
        if (digits == 2 || digits == 4)
            masked += QLatin1Char('/');
        masked += c;
        ++digits;
    }
    return masked;
}

} // namespace vexo
