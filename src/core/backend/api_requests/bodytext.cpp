/*
 * Builds JSON object texts member by member and writes them with a fixed layout. Each chained call
 * appends a Member holding either its finished scalar text or a copy of another builder's members.
 * write() then walks that tree, passing the depth for indentation and the compact flag downward.
 */
#include "backend/api_requests/bodytext.h"

#include <QStringList>

namespace vexo {
namespace {

const QString kNull = QStringLiteral("null");

QString quote(const QString &text)
{
    return QLatin1Char('"') + escapeJsonString(text) + QLatin1Char('"');
}

std::optional<QString> decimal(std::optional<int> number)
{
    // An absent number stays absent, so both int overloads fall back to null like the text ones.
    return number ? std::optional<QString>(QString::number(*number)) : std::nullopt;
}

} // namespace

QString escapeJsonString(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

BodyText &BodyText::quoted(const QString &name, const std::optional<QString> &text)
{
    m_members.push_back({name, quote(text.value_or(kNull)), {}, false, false});
    return *this;
}

BodyText &BodyText::quoted(const QString &name, std::optional<int> number)
{
    // The number is written as a string: 7 gives "7" in quotes, and absent gives "null" in quotes.
    return quoted(name, decimal(number));
}

BodyText &BodyText::bare(const QString &name, const std::optional<QString> &text)
{
    m_members.push_back({name, text.value_or(kNull), {}, false, false});
    return *this;
}

BodyText &BodyText::bare(const QString &name, std::optional<int> number)
{
    return bare(name, decimal(number));
}

BodyText &BodyText::object(const QString &name, const BodyText &members)
{
    // Copies the other builder's members now, so later changes to that builder do not reach this
    // body.
    m_members.push_back({name, {}, members.m_members, true, false});
    return *this;
}

BodyText &BodyText::compactObject(const QString &name, const BodyText &members)
{
    m_members.push_back({name, {}, members.m_members, true, true});
    return *this;
}

QString BodyText::writeMember(const Member &member, int level, bool compact)
{
    QString value = member.scalar;
    if (member.isObject) {
        BodyText inner;
        inner.m_members = member.members;
        // Compact is inherited: once a member is compact, everything nested inside it is also
        // written on one line.
        value = inner.write(level, compact || member.compact);
    }
    return quote(member.name) + (compact ? QStringLiteral(":") : QStringLiteral(": ")) + value;
}

QString BodyText::write(int level, bool compact) const
{
    if (m_members.empty())
        return QStringLiteral("{}");
    if (compact) {
        QStringList parts;
        for (const Member &member : m_members)
            parts.append(writeMember(member, level, true));
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    // Members sit two spaces deeper than their braces. At level 0 the members get 2 spaces and the
    // closing brace none; a nested object's members get 4 spaces and its closing brace 2.
    const QString inner(2 * (level + 1), QLatin1Char(' '));
    QString out = QStringLiteral("{\n");
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        out += inner + writeMember(m_members[i], level + 1, false);
        out += (i + 1 < m_members.size()) ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    out += QString(2 * level, QLatin1Char(' ')) + QLatin1Char('}');
    return out;
}

} // namespace vexo
