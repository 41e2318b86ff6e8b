#pragma once
// Creates the user's `usuarios` row, or merges these values into it.

#include "backend/api_requests/apicall.h"

namespace vexo {

class SupaUpsertUsuarioCall : public ApiCall<SupaUpsertUsuarioCall>
{
public:
    struct Args
    {
        IntArg codusur;
        IntArg empresa;
        TextArg id = QString();
    };
    static ApiCallOptions request(const Args &args);
};

} // namespace vexo
