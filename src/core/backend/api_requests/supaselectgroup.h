#pragma once
// Calls to the backend's REST layer and its `buscardados` function, which answers ERP
// data sets of the caller's company as JSON arrays of rows. All carry the backend headers
// with the user's access token as `key`.

#include "backend/api_requests/apicall.h"

#include <QList>
#include <QStringList>

namespace vexo {

// Report parameters of one report; only the status of the answer is used.
class SelectRelParametrosCall : public ApiCall<SelectRelParametrosCall>
{
public:
    struct Args
    {
        TextArg tabela = QString(); // not used
        TextArg refid = QString();  // not used
        TextArg dadosid = QString();
        TextArg key = QString();
    };
    static ApiCallOptions request(const Args &args);
};

// The collection statuses the ERP offers.
class BuscardadosFINANCEIROStatusCobCall : public ApiCall<BuscardadosFINANCEIROStatusCobCall>
{
public:
    struct Args
    {
        TextArg key = QString();
    };
    static ApiCallOptions request(const Args &args);

    static std::optional<QStringList> statuscob(const Json &body);
    static std::optional<QList<int>> codstatuscob(const Json &body);
};

// The company's sales representatives.
class BuscardadosVENDEDORESCall : public ApiCall<BuscardadosVENDEDORESCall>
{
public:
    struct Args
    {
        IntArg codempresa;
        TextArg key = QString();
    };
    static ApiCallOptions request(const Args &args);

    static std::optional<QList<int>> codusur(const Json &body);
    static std::optional<QStringList> filtro(const Json &body);
};

// The ERP users linked to an e-mail address.
class BuscardadosUSUARIOSCall : public ApiCall<BuscardadosUSUARIOSCall>
{
public:
    struct Args
    {
        TextArg rotaapi = QString();
        TextArg email = QString();
        TextArg key = QString();
    };
    static ApiCallOptions request(const Args &args);

    static std::optional<QStringList> nome(const Json &body);
    static std::optional<QList<int>> matricula(const Json &body);
};

// Debtor customers, filtered by code, name and due-date range.
class BuscardadosFINANCEIROListaClienteDebCall
    : public ApiCall<BuscardadosFINANCEIROListaClienteDebCall>
{
public:
    struct Args
    {
        TextArg rotaapi = QString();
        IntArg maxRecords = 50;
        TextArg codcli = QString();
        TextArg cliente = QString();
        TextArg dtinicial = QString();
        TextArg dtfinal = QString();
        TextArg key = QString();
    };
    static ApiCallOptions request(const Args &args);
};

// The open titles of one customer.
class BuscardadosFINANCEIROListaTituloDebCall
    : public ApiCall<BuscardadosFINANCEIROListaTituloDebCall>
{
public:
    struct Args
    {
        TextArg rotaapi = QString();
        IntArg codcli;
        TextArg key = QString();
    };
    static ApiCallOptions request(const Args &args);
};

struct SUPASelectGroup
{
    static inline const SelectRelParametrosCall selectRelParametrosCall{};
    static inline const BuscardadosFINANCEIROStatusCobCall buscardadosFINANCEIROStatusCobCall{};
    static inline const BuscardadosVENDEDORESCall buscardadosVENDEDORESCall{};
    static inline const BuscardadosUSUARIOSCall buscardadosUSUARIOSCall{};
    static inline const BuscardadosFINANCEIROListaClienteDebCall buscardadosFINANCEIROListaClienteDebCall{};
    static inline const BuscardadosFINANCEIROListaTituloDebCall buscardadosFINANCEIROListaTituloDebCall{};
};

} // namespace vexo
