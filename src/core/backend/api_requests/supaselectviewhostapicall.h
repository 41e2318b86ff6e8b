#pragma once
// The company routing row (`view_hostapi`) of a user: which ERP gateway route serves them.

#include "backend/api_requests/apicall.h"

namespace vexo {

class SupaSelectViewhostapiCall : public ApiCall<SupaSelectViewhostapiCall>
{
public:
    struct Args
    {
        TextArg id = QString();
    };
    static ApiCallOptions request(const Args &args);

    static std::optional<Json> rota(const Json &body);
};

} // namespace vexo
