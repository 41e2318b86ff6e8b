/*
 * Renders a request as text: the method and encoded address, one "name: value" line per header in
 * order, then a blank line and the UTF-8 body when there is one.
 */
#include "requestprinter.h"

namespace vexo {

QString printableHeaderValue(const QString &name, const QString &value)
{
    const bool secret = name.compare(QLatin1String("apikey"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("authorization"), Qt::CaseInsensitive) == 0;
    if (!secret)
        return value;
    // For "Bearer abc" the space sits at 6, so the scheme kept is "Bearer " and the result is
    // "Bearer [redacted]"; a value with no space, or one starting with a space, is redacted whole.
    const qsizetype space = value.indexOf(QLatin1Char(' '));
    const QString scheme = space > 0 ? value.left(space + 1) : QString();
    const QString credential = value.mid(scheme.size());
    return scheme + (credential.isEmpty() ? QString() : QStringLiteral("[redacted]"));
}

QString printRequest(const PreparedRequest &request)
{
    QString out = QString::fromLatin1(request.method) + QLatin1Char(' ')
        + QString::fromLatin1(request.url.toEncoded()) + QLatin1Char('\n');
    for (const auto &[name, value] : request.headers)
        out += name + QStringLiteral(": ") + printableHeaderValue(name, value) + QLatin1Char('\n');
    if (request.body) {
        out += QLatin1Char('\n') + QString::fromUtf8(*request.body) + QLatin1Char('\n');
    }
    return out;
}

} // namespace vexo
