/*
 * Builds request options for the backend's REST views and its rpc/buscardados function, and reads
 * columns out of the returned row arrays. Every buscardados call is a POST whose JSON body is
 * assembled with BodyText: a params object with the filters plus a rotaapi route. The caller's key
 * goes into the backend headers.
 */
#include "backend/api_requests/supaselectgroup.h"

#include "backend/api_requests/bodytext.h"
#include "kit/casttotype.h"

namespace vexo {
namespace {

ApiCallOptions buscardados(const QString &callName, const TextArg &key, const BodyText &body)
{
    // The body text is passed explicitly, so createBody sends it as is and the empty parameter
    // list adds nothing.
    return {callName, ApiCallType::POST, backendRestUrl(QStringLiteral("rpc/buscardados")),
            backendHeaders(key), {}, BodyType::JSON, body.toString()};
}

} // namespace

ApiCallOptions SelectRelParametrosCall::request(const Args &args)
{
    // The report id goes into an eq filter in the address, so dadosid "7" gives idrelatorio=eq.7.
    return {QStringLiteral("selectRelParametros"), ApiCallType::GET,
            backendRestUrl(QStringLiteral("view_relparametros_atualizada?idrelatorio=eq.")
                           + urlPiece(args.dadosid) + QStringLiteral("&select=*")),
            backendHeaders(args.key), {}, std::nullopt, std::nullopt};
}

ApiCallOptions BuscardadosFINANCEIROStatusCobCall::request(const Args &args)
{
    // Sends an empty params object and a fixed route; the key is the only argument that has any
    // effect.
    return buscardados(QStringLiteral("buscardadosFINANCEIROStatusCob"), args.key,
                       BodyText()
                           .object(QStringLiteral("params"), BodyText())
                           .quoted(QStringLiteral("rotaapi"), QStringLiteral("FINANCEIROstatuscob")));
}

ApiCallOptions BuscardadosVENDEDORESCall::request(const Args &args)
{
    // The company code goes through bare rather than quoted, and the route is fixed to vendedores
    // instead of taken from the arguments.
    return buscardados(QStringLiteral("buscardadosVENDEDORES"), args.key,
                       BodyText()
                           .compactObject(QStringLiteral("params"),
                                          BodyText().bare(QStringLiteral("codempresa"), args.codempresa))
                           .quoted(QStringLiteral("rotaapi"), QStringLiteral("vendedores")));
}

ApiCallOptions BuscardadosUSUARIOSCall::request(const Args &args)
{
    return buscardados(QStringLiteral("buscardadosUSUARIOS"), args.key,
                       BodyText()
                           .object(QStringLiteral("params"),
                                   BodyText().quoted(QStringLiteral("S_EMAIL"), args.email))
                           .quoted(QStringLiteral("rotaapi"), args.rotaapi));
}

ApiCallOptions BuscardadosFINANCEIROListaClienteDebCall::request(const Args &args)
{
    // The comparison operators are part of the key names, so the due-date range reaches the
    // function as D_MINDTVENC>= and D_MAXDTVENC<= keys.
    const BodyText filters = BodyText()
                                 .quoted(QStringLiteral("I_CODCLI"), args.codcli)
                                 .quoted(QStringLiteral("S_CLIENTE"), args.cliente)
                                 .quoted(QStringLiteral("D_MINDTVENC>="), args.dtinicial)
                                 .quoted(QStringLiteral("D_MAXDTVENC<="), args.dtfinal);
    // max_records sits beside params at the top level, not among the filters; it defaults to 50 in
    // Args.
    return buscardados(QStringLiteral("buscardadosFINANCEIROListaClienteDeb"), args.key,
                       BodyText()
                           .object(QStringLiteral("params"), filters)
                           .quoted(QStringLiteral("rotaapi"), args.rotaapi)
                           .bare(QStringLiteral("max_records"), args.maxRecords));
}

ApiCallOptions BuscardadosFINANCEIROListaTituloDebCall::request(const Args &args)
{
    return buscardados(QStringLiteral("buscardadosFINANCEIROListaTituloDeb"), args.key,
                       BodyText()
                           .object(QStringLiteral("params"),
                                   BodyText().quoted(QStringLiteral("I_CODCLI"), args.codcli))
                           .quoted(QStringLiteral("rotaapi"), args.rotaapi));
}

std::optional<QStringList> BuscardadosFINANCEIROStatusCobCall::statuscob(const Json &body)
{
    // Each getter reads one column from every row of the answer array through a path such as
    // $[:].S_STATUSCOB.
    return getList<QString>(body, "$[:].S_STATUSCOB");
}

std::optional<QList<int>> BuscardadosFINANCEIROStatusCobCall::codstatuscob(const Json &body)
{
    return getList<int>(body, "$[:].I_CODSTATUSCOB");
}

std::optional<QList<int>> BuscardadosVENDEDORESCall::codusur(const Json &body)
{
    return getList<int>(body, "$[:].I_CODUSUR");
}

std::optional<QStringList> BuscardadosVENDEDORESCall::filtro(const Json &body)
{
    return getList<QString>(body, "$[:].S_FILTRO");
}

std::optional<QStringList> BuscardadosUSUARIOSCall::nome(const Json &body)
{
    return getList<QString>(body, "$[:].S_NOME");
}

std::optional<QList<int>> BuscardadosUSUARIOSCall::matricula(const Json &body)
{
    return getList<int>(body, "$[:].I_MATRICULA");
}

} // namespace vexo
