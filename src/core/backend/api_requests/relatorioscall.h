#pragma once
// The debtors report "rel8050" from the report server: a PDF as Base64 text.

#include "backend/api_requests/apicall.h"

namespace vexo {

class RelatoriosCall : public ApiCall<RelatoriosCall>
{
public:
    struct Args
    {
        // A ready query string such as "RCA=12"; it is sent as it stands.
        TextArg parametros = QString();
        TextArg rotaapi = QString();
    };
    static ApiCallOptions request(const Args &args);
};

} // namespace vexo
