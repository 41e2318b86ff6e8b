#pragma once
// Builds the record list of a response body: every JSON object of the body's array becomes
// a record, in order; other elements are skipped. A field of the wrong type does not crash
// the screen: the build stops with an error it can show.

#include "backend/schema/basestruct.h"
#include "kit/casttotype.h"

#include <QList>
#include <QString>

namespace vexo {

template<class R> struct RecordList
{
    QList<R> records;
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

// `body` absent or null gives an empty list; a body that is not an array is an error.
template<class R> RecordList<R> recordsFromJson(const Json &body)
{
    RecordList<R> list;
    if (body.is_null())
        return list;
    if (!body.is_array()) {
        list.error = QStringLiteral("expected a list of rows, got %1")
                         .arg(QString::fromStdString(std::string(body.type_name())));
        return list;
    }
    list.records.reserve(qsizetype(body.size()));
    try {
        for (const Json &element : body) {
            if (auto record = R::maybeFromMap(element))
                list.records.append(std::move(*record));
        }
    } catch (const TypeError &e) {
        list.records.clear();
        list.error = QString::fromStdString(e.what());
    }
    return list;
}

} // namespace vexo
