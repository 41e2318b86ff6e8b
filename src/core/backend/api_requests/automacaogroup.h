#pragma once
// The automation webhook that queues a WhatsApp collection message for a customer.

#include "backend/api_requests/apicall.h"

namespace vexo {

class CobrancaCall : public ApiCall<CobrancaCall>
{
public:
    struct Args
    {
        IntArg codempresa;
        IntArg codcli;
        IntArg codfunc;
        TextArg numero = QString();
        TextArg instancia = QString();
        TextArg token = QString();
        TextArg apikey = QString(); // not used: the anonymous key from the settings is sent
        TextArg rotaapi = QString();
    };
    static ApiCallOptions request(const Args &args);

    // The webhook's verdict, e.g. "Número Não é WhatsApp" when the number has no WhatsApp.
    static std::optional<QString> result(const Json &body);
};

struct AutomacaoGroup
{
    static inline const CobrancaCall cobrancaCall{};
};

} // namespace vexo
