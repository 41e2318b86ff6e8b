#pragma once
// Pieces every call class of the catalogue shares: argument kinds, the sending half of a
// call, and the header sets and addresses the groups use.
//
// A call class has an `Args` struct (named, optional arguments), a static `request(args)`
// that builds the ApiCallOptions without sending, and `call(args)` (from ApiCall) that
// sends it. Getters are static functions over a response's JSON body.

#include "backend/api_requests/apicalloptions.h"
#include "backend/api_requests/apicallresponse.h"
#include "backend/api_requests/apimanager.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace vexo {

// A text argument: "" unless given; std::nullopt is an absent argument, written as null.
using TextArg = std::optional<QString>;
// An integer argument: absent unless given.
using IntArg = std::optional<int>;

template <typename Derived>
class ApiCall
{
public:
    // A template only so that Derived::Args is looked up once Derived is complete.
    template <typename D = Derived>
    QFuture<ApiCallResponse> call(const typename D::Args &args = {}) const
    {
        return ApiManager::instance().makeApiCall(Derived::request(args));
    }
};

// An argument's text as it goes into an address: absent is "null", and the text is
// percent-encoded so a value can never add path segments or query pairs of its own.
QString urlPiece(const TextArg &text);
QString urlPiece(IntArg number);

// "apikey" = the anonymous key, "Authorization" = "Bearer " + `key`.
ApiHeaders backendHeaders(const TextArg &key);
// "ngrok-skip-browser-warning" = "1", "Authorization" = "Bearer " + the gateway token.
ApiHeaders gatewayHeaders();
// "Bearer " + `token` (absent: "Bearer null").
QString bearer(const TextArg &token);
// backendBaseUrl + "/rest/v1/" + `path`.
QString backendRestUrl(const QString &path);

} // namespace vexo
