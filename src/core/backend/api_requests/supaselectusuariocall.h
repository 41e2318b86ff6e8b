#pragma once
// The signed-in user's `usuarios` row.

#include "backend/api_requests/apicall.h"

namespace vexo {

class SupaSelectUsuarioCall : public ApiCall<SupaSelectUsuarioCall>
{
public:
    struct Args
    {
        TextArg id = QString();
        TextArg token = QString();
    };
    // The token goes out as "Bearer <token>": without the scheme the backend ignores it
    // and the lookup would silently run as an anonymous visitor.
    static ApiCallOptions request(const Args &args);

    // Single values: a list when several rows match.
    static std::optional<Json> id(const Json &body);
    static std::optional<Json> empresa(const Json &body);
    static std::optional<Json> codusur(const Json &body);
};

} // namespace vexo
