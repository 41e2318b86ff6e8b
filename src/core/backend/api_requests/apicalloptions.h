#pragma once
// The plain description of one remote call: everything needed to send it, and nothing
// sent yet. Call classes build one of these; ApiManager sends it, and tools and tests can
// print or compare it without touching the network.

#include "backend/schema/uploadedfile.h"
#include "kit/json.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <variant>

namespace vexo {

enum class ApiCallType { GET, POST, DELETE, PUT, PATCH };

enum class BodyType { JSON, TEXT, X_WWW_FORM_URL_ENCODED, MULTIPART, NONE };

// The method as it goes on the wire ("GET", "POST", ...).
QByteArray methodName(ApiCallType type);

// Request headers in the order the call sets them. A list rather than a map so the order
// a call wrote them in is the order they are printed and sent.
using ApiHeaders = QList<QPair<QString, QString>>;

// Text value of the first header whose name equals `name` ignoring case, if any.
std::optional<QString> headerValue(const ApiHeaders &headers, QStringView name);

// One request parameter: a value (query pair, form field, JSON member or multipart text
// field), or one or more files, which only a multipart body can carry.
struct ApiParam
{
    QString name;
    std::variant<Json, UploadedFile, QList<UploadedFile>> value;

    // The files of a file parameter (empty for a plain value).
    QList<UploadedFile> files() const;
    bool isFile() const { return value.index() != 0; }

    friend bool operator==(const ApiParam &, const ApiParam &) = default;
};
using ApiParams = QList<ApiParam>;

struct ApiCallOptions
{
    QString callName;
    ApiCallType callType = ApiCallType::GET;
    QString apiUrl;
    ApiHeaders headers;
    ApiParams params;
    std::optional<BodyType> bodyType;
    std::optional<QString> body;

    friend bool operator==(const ApiCallOptions &, const ApiCallOptions &) = default;
};

} // namespace vexo
