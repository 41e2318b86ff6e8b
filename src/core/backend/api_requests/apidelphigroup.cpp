/*
 * Builds the gateway call descriptions. Every call goes to the gateway base address plus a kind,
 * the route segment and a resource, with the gateway headers. POSTs carry a JSON text body, GETs
 * carry none, and the getters read fields of the answer's data list.
 */
#include "backend/api_requests/apidelphigroup.h"

#include "app/settings.h"
#include "backend/api_requests/bodytext.h"
#include "kit/casttotype.h"

namespace vexo {
namespace {

// For example, kind "sync", rotaapi "r1" and resource "X" give base + "sync/r1/X", with nothing
// between base and kind. An absent rotaapi becomes the segment null, and encoding keeps a slash
// inside it from adding a segment.
QString gatewayUrl(const QString &kind, const TextArg &rotaapi, const QString &resource)
{
    return AppSettings::current().gatewayBaseUrl + kind + QLatin1Char('/') + urlPiece(rotaapi)
        + QLatin1Char('/') + resource;
}

ApiCallOptions gatewayPost(const QString &callName, const QString &url, const BodyText &body)
{
    return {callName, ApiCallType::POST, url, gatewayHeaders(), {}, BodyType::JSON, body.toString()};
}

ApiCallOptions gatewayGet(const QString &callName, const QString &url)
{
    return {callName, ApiCallType::GET, url, gatewayHeaders(), {}, std::nullopt, std::nullopt};
}

} // namespace

ApiCallOptions INSERTpchistcobCall::request(const Args &args)
{
    // codfunc is an integer written bare, so it appears as a number or null; every other field
    // here goes in as a JSON string.
    return gatewayPost(QStringLiteral("INSERTpchistcob"),
                       gatewayUrl(QStringLiteral("sync"), args.rotaapi,
                                  QStringLiteral("FINANCEIROINSERTpchistcob")),
                       BodyText()
                           .bare(QStringLiteral("codfunc"), args.codfunc)
                           .quoted(QStringLiteral("codcli"), args.codcli)
                           .quoted(QStringLiteral("telcob"), args.telcob)
                           .quoted(QStringLiteral("obs1"), args.obs1)
                           .quoted(QStringLiteral("statuscob"), args.statuscob)
                           .quoted(QStringLiteral("INSERESTATUSCOB"), args.inserestatuscob)
                           .quoted(QStringLiteral("codstatuscob"), args.codstatuscob)
                           .quoted(QStringLiteral("DATARETORNO"), args.dataretorno));
}

ApiCallOptions INSERTpchistcobiCall::request(const Args &args)
{
    // Here codcli is the one bare member: its text goes into the body as it stands, unquoted.
    return gatewayPost(QStringLiteral("INSERTpchistcobi"),
                       gatewayUrl(QStringLiteral("sync"), args.rotaapi,
                                  QStringLiteral("FINANCEIROINSERTpchistcobi")),
                       BodyText()
                           .quoted(QStringLiteral("codfilial"), args.codfilial)
                           .quoted(QStringLiteral("numtransvenda"), args.numtransvenda)
                           .quoted(QStringLiteral("duplic"), args.duplic)
                           .quoted(QStringLiteral("prest"), args.prest)
                           .quoted(QStringLiteral("statuscob"), args.statuscob)
                           .quoted(QStringLiteral("INSERESTATUSCOB"), args.inserestatuscob)
                           .quoted(QStringLiteral("codstatuscob"), args.codstatuscob)
                           .bare(QStringLiteral("codcli"), args.codcli));
}

ApiCallOptions ListaClientePontualidadeCall::request(const Args &args)
{
    // The customer code is percent-encoded and appended after the literal "?CODCLI=", so "12 3"
    // gives "?CODCLI=12%203" and absent gives "?CODCLI=null".
    return gatewayGet(QStringLiteral("ListaClientePontualidade"),
                      gatewayUrl(QStringLiteral("api"), args.rotaapi,
                                 QStringLiteral("FINANCEIROListaClientePontualidade?CODCLI="))
                          + urlPiece(args.codcli));
}

ApiCallOptions ListaCobrancaporusuarioCall::request(const Args &args)
{
    // Only the route segment varies between calls; there is no query.
    return gatewayGet(QStringLiteral("ListaCobrancaporusuario"),
                      gatewayUrl(QStringLiteral("api"), args.rotaapi,
                                 QStringLiteral("FINANCEIROListaCobrancaporusuario")));
}

std::optional<QList<double>> ListaClientePontualidadeCall::vlrtotaltitulos(const Json &body)
{
    // The path takes VlrTotalTitulos from each element of the data list, read as doubles.
    return getList<double>(body, "$.data[:].VlrTotalTitulos");
}

std::optional<QList<double>> ListaClientePontualidadeCall::percpontualidade(const Json &body)
{
    return getList<double>(body, "$.data[:].PercPontualidade");
}

std::optional<Json> ListaCobrancaporusuarioCall::datacobranca(const Json &body)
{
    return getJsonField(body, "$.data", /*isForList=*/true);
}

} // namespace vexo
