#pragma once
// Calls straight to the company's ERP gateway (one route segment per company), all with
// the gateway headers. The `token` arguments are accepted and not sent: the gateway knows
// the app by its own token.

#include "backend/api_requests/apicall.h"

#include <QList>

namespace vexo {

// Writes one entry of the ERP's collection history for a customer.
class INSERTpchistcobCall : public ApiCall<INSERTpchistcobCall>
{
public:
    struct Args
    {
        IntArg codfunc;
        TextArg codcli = QString();
        TextArg telcob = QString();
        TextArg obs1 = QString();
        TextArg rotaapi = QString();
        TextArg statuscob = QString();
        TextArg inserestatuscob = QString();
        TextArg codstatuscob = QString();
        TextArg dataretorno = QString();
        TextArg token = QString(); // not used
    };
    static ApiCallOptions request(const Args &args);
};

// Writes the title line of a collection history entry.
class INSERTpchistcobiCall : public ApiCall<INSERTpchistcobiCall>
{
public:
    struct Args
    {
        TextArg codfilial = QString();
        TextArg numtransvenda = QString();
        TextArg duplic = QString();
        TextArg prest = QString();
        TextArg rotaapi = QString();
        TextArg statuscob = QString();
        TextArg inserestatuscob = QString();
        TextArg codstatuscob = QString();
        TextArg codcli = QString();
        TextArg token = QString(); // not used
    };
    static ApiCallOptions request(const Args &args);
};

// A customer's title total and payment punctuality.
class ListaClientePontualidadeCall : public ApiCall<ListaClientePontualidadeCall>
{
public:
    struct Args
    {
        TextArg rotaapi = QString();
        TextArg codcli = QString();
        TextArg token = QString(); // not used
    };
    static ApiCallOptions request(const Args &args);

    static std::optional<QList<double>> vlrtotaltitulos(const Json &body);
    static std::optional<QList<double>> percpontualidade(const Json &body);
};

// Collections grouped per user.
class ListaCobrancaporusuarioCall : public ApiCall<ListaCobrancaporusuarioCall>
{
public:
    struct Args
    {
        TextArg rotaapi = QString();
        TextArg token = QString(); // not used
    };
    static ApiCallOptions request(const Args &args);

    // The "data" list as it comes (a lone object becomes a one-element list).
    static std::optional<Json> datacobranca(const Json &body);
};

struct APIDelphiGroup
{
    static inline const INSERTpchistcobCall iNSERTpchistcobCall{};
    static inline const INSERTpchistcobiCall iNSERTpchistcobiCall{};
    static inline const ListaClientePontualidadeCall listaClientePontualidadeCall{};
    static inline const ListaCobrancaporusuarioCall listaCobrancaporusuarioCall{};
};

} // namespace vexo
