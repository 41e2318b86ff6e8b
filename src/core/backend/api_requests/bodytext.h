#pragma once
// Writes the JSON object texts that the call catalogue sends. Peers compare these bodies
// as text, so the layout is fixed: members in the order added, one per line, two spaces
// of indentation per level, "{}" for an empty object, and objects marked compact written
// on one line without spaces.
//
// A "quoted" member puts the argument's text between double quotes (escaped as JSON
// string content); a "bare" member puts it as it stands. An absent argument is written as
// the four letters null in either slot, so a quoted slot then holds the string "null".

#include <QString>

#include <optional>
#include <vector>

namespace vexo {

class BodyText
{
public:
    BodyText &quoted(const QString &name, const std::optional<QString> &text);
    BodyText &quoted(const QString &name, std::optional<int> number);
    BodyText &bare(const QString &name, const std::optional<QString> &text);
    BodyText &bare(const QString &name, std::optional<int> number);
    BodyText &object(const QString &name, const BodyText &members);
    // Like object(), but written on one line without spaces.
    BodyText &compactObject(const QString &name, const BodyText &members);

    QString toString() const { return write(0, false); }

private:
    struct Member
    {
        QString name;
        QString scalar;                 // the written value, for scalar members
        std::vector<Member> members;    // for object members
        bool isObject = false;
        bool compact = false;
    };

    QString write(int level, bool compact) const;
    static QString writeMember(const Member &member, int level, bool compact);

    std::vector<Member> m_members;
};

// `text` escaped as the content of a JSON string (quotes, backslashes, control characters).
QString escapeJsonString(const QString &text);

} // namespace vexo
