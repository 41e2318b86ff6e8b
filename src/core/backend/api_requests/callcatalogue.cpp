/*
 * Maps each call class name to a builder that reads that call's Args from a JSON object through
 * CallArguments and then asks the class for its request options. A CallArguments wraps one JSON
 * value. Each text or integer read records the name, then either fills the slot or notes a
 * problem. problems and unknownNames are only meaningful after the builder has made all its reads.
 * buildCatalogueRequest runs one builder and turns those findings into either options or a list of
 * problems, while argumentNames runs it on an empty object just to collect the names.
 */
#include "backend/api_requests/callcatalogue.h"

#include "backend/api_requests/apidelphigroup.h"
#include "backend/api_requests/automacaogroup.h"
#include "backend/api_requests/relatorioscall.h"
#include "backend/api_requests/supaselectgroup.h"
#include "backend/api_requests/supaselectusuariocall.h"
#include "backend/api_requests/supaselectviewhostapicall.h"
#include "backend/api_requests/supaupsertusuariocall.h"
#include "backend/api_requests/syncgroup.h"

#include <cmath>

namespace vexo {

// Records every name asked for, present or not, so names lists the call's whole argument set and
// unknownNames can tell which given keys no read claimed. On a non-object each read finds nothing
// and leaves its slot at the Args default.
const Json *CallArguments::take(const char *name)
{
    m_names.append(QString::fromLatin1(name));
    if (!m_object.is_object())
        return nullptr;
    const auto it = m_object.find(name);
    return it == m_object.end() ? nullptr : &*it;
}

void CallArguments::text(const char *name, TextArg &slot)
{
    const Json *value = take(name);
    // A missing key keeps the Args default; only an explicit JSON null clears the slot.
    if (!value)
        return;
    // A string is taken as is and an integer becomes its decimal text, so {"codcli": 42} gives
    // "42"; fractions, booleans, arrays and objects add a problem and leave the slot untouched.
    if (value->is_null())
        slot = std::nullopt;
    else if (value->is_string())
        slot = QString::fromStdString(value->get<std::string>());
    else if (value->is_number_integer())
        slot = QString::fromStdString(value->dump());
    else
        m_problems.append(QStringLiteral("%1 must be text").arg(QLatin1String(name)));
}

void CallArguments::integer(const char *name, IntArg &slot)
{
    const Json *value = take(name);
    if (!value)
        return;
    if (value->is_null()) {
        slot = std::nullopt;
        return;
    }
    // Any JSON number counts when it is whole and fits: 3.0 gives 3, while 2.5 or 3e9 add a
    // problem. The bound is on the absolute value, so the accepted range is -2147483647 to
    // 2147483647.
    if (value->is_number()) {
        const double number = value->get<double>();
        if (number == std::floor(number) && std::abs(number) <= 2147483647.0) {
            slot = static_cast<int>(number);
            return;
        }
    }
    m_problems.append(QStringLiteral("%1 must be a whole number").arg(QLatin1String(name)));
}

QStringList CallArguments::problems() const
{
    // A non-object yields this single line; no per-argument problem can exist then, since take
    // found nothing for any read.
    if (!m_object.is_object())
        return {QStringLiteral("the arguments must be a JSON object")};
    return m_problems;
}

QStringList CallArguments::unknownNames() const
{
    QStringList unknown;
    if (!m_object.is_object())
        return unknown;
    // A key counts as known once any read asked for it, so this must run after the builder has
    // made every read.
    for (const auto &item : m_object.items()) {
        const QString name = QString::fromStdString(item.key());
        if (!m_names.contains(name))
            unknown.append(name);
    }
    return unknown;
}

namespace {

template <typename Call, typename Fill>
CatalogueEntry entry(const char *className, Fill fill)
{
    // The builder default-constructs Args so unread arguments keep the defaults declared in the
    // call's Args, lets the fill lambda read into it, then hands it to the call's request.
    return {QString::fromLatin1(className), [fill](CallArguments &in) {
                typename Call::Args args;
                fill(in, args);
                return Call::request(args);
            }};
}

} // namespace

const QList<CatalogueEntry> &callCatalogue()
{
    // Built once on first use and never changed, so entries and pointers into the list stay valid
    // for the program's run. The order of reads inside each lambda sets the order argumentNames
    // returns and the takes list of unknown-argument problems, and each reader must match the type
    // of the Args field it fills.
    static const QList<CatalogueEntry> catalogue{
        entry<SelectRelParametrosCall>("SelectRelParametrosCall", [](CallArguments &in, auto &a) {
            in.text("tabela", a.tabela);
            in.text("refid", a.refid);
            in.text("dadosid", a.dadosid);
            in.text("key", a.key);
        }),
        entry<BuscardadosFINANCEIROStatusCobCall>("BuscardadosFINANCEIROStatusCobCall",
                                                  [](CallArguments &in, auto &a) { in.text("key", a.key); }),
        entry<BuscardadosVENDEDORESCall>("BuscardadosVENDEDORESCall", [](CallArguments &in, auto &a) {
            in.integer("codempresa", a.codempresa);
            in.text("key", a.key);
        }),
        entry<BuscardadosUSUARIOSCall>("BuscardadosUSUARIOSCall", [](CallArguments &in, auto &a) {
            in.text("rotaapi", a.rotaapi);
            in.text("email", a.email);
            in.text("key", a.key);
        }),
        entry<BuscardadosFINANCEIROListaClienteDebCall>(
            "BuscardadosFINANCEIROListaClienteDebCall", [](CallArguments &in, auto &a) {
                in.text("rotaapi", a.rotaapi);
                in.integer("maxRecords", a.maxRecords);
                in.text("codcli", a.codcli);
                in.text("cliente", a.cliente);
                in.text("dtinicial", a.dtinicial);
                in.text("dtfinal", a.dtfinal);
                in.text("key", a.key);
            }),
        entry<BuscardadosFINANCEIROListaTituloDebCall>(
            "BuscardadosFINANCEIROListaTituloDebCall", [](CallArguments &in, auto &a) {
                in.text("rotaapi", a.rotaapi);
                in.integer("codcli", a.codcli);
                in.text("key", a.key);
            }),
        entry<ObterJSONCall>("ObterJSONCall", [](CallArguments &in, auto &a) {
            in.text("caminhoapi", a.caminhoapi);
            in.text("functionproxima", a.functionproxima);
            in.text("codfilial", a.codfilial);
            in.integer("empresa", a.empresa);
            in.text("rotaapi", a.rotaapi);
            in.text("key", a.key);
        }),
        entry<INSERTpchistcobCall>("INSERTpchistcobCall", [](CallArguments &in, auto &a) {
            in.integer("codfunc", a.codfunc);
            in.text("codcli", a.codcli);
            in.text("telcob", a.telcob);
            in.text("obs1", a.obs1);
            in.text("rotaapi", a.rotaapi);
            in.text("statuscob", a.statuscob);
            in.text("inserestatuscob", a.inserestatuscob);
            in.text("codstatuscob", a.codstatuscob);
            in.text("dataretorno", a.dataretorno);
            in.text("token", a.token);
        }),
        entry<INSERTpchistcobiCall>("INSERTpchistcobiCall", [](CallArguments &in, auto &a) {
            in.text("codfilial", a.codfilial);
            in.text("numtransvenda", a.numtransvenda);
            in.text("duplic", a.duplic);
            in.text("prest", a.prest);
            in.text("rotaapi", a.rotaapi);
            in.text("statuscob", a.statuscob);
            in.text("inserestatuscob", a.inserestatuscob);
            in.text("codstatuscob", a.codstatuscob);
            in.text("codcli", a.codcli);
            in.text("token", a.token);
        }),
        entry<ListaClientePontualidadeCall>("ListaClientePontualidadeCall", [](CallArguments &in, auto &a) {
            in.text("rotaapi", a.rotaapi);
            in.text("codcli", a.codcli);
            in.text("token", a.token);
        }),
        entry<ListaCobrancaporusuarioCall>("ListaCobrancaporusuarioCall", [](CallArguments &in, auto &a) {
            in.text("rotaapi", a.rotaapi);
            in.text("token", a.token);
        }),
        entry<CobrancaCall>("CobrancaCall", [](CallArguments &in, auto &a) {
            in.integer("codempresa", a.codempresa);
            in.integer("codcli", a.codcli);
            in.integer("codfunc", a.codfunc);
            in.text("numero", a.numero);
            in.text("instancia", a.instancia);
            in.text("token", a.token);
            in.text("apikey", a.apikey);
            in.text("rotaapi", a.rotaapi);
        }),
        entry<SupaSelectUsuarioCall>("SupaSelectUsuarioCall", [](CallArguments &in, auto &a) {
            in.text("id", a.id);
            in.text("token", a.token);
        }),
        entry<SupaSelectViewhostapiCall>("SupaSelectViewhostapiCall",
                                         [](CallArguments &in, auto &a) { in.text("id", a.id); }),
        entry<SupaUpsertUsuarioCall>("SupaUpsertUsuarioCall", [](CallArguments &in, auto &a) {
            in.integer("codusur", a.codusur);
            in.integer("empresa", a.empresa);
            in.text("id", a.id);
        }),
        entry<RelatoriosCall>("RelatoriosCall", [](CallArguments &in, auto &a) {
            in.text("parametros", a.parametros);
            in.text("rotaapi", a.rotaapi);
        }),
    };
    return catalogue;
}

const CatalogueEntry *findCatalogueEntry(QStringView name)
{
    // Linear, case-insensitive scan where the first match wins, so "cobrancacall" finds
    // CobrancaCall.
    for (const CatalogueEntry &candidate : callCatalogue()) {
        if (name.compare(candidate.className, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

QStringList argumentNames(const CatalogueEntry &entry)
{
    // The empty object must outlive arguments, which keeps a reference to it; with no keys every
    // read only records its name, and the request the builder returns is discarded.
    const Json none = Json::object();
    CallArguments arguments(none);
    entry.build(arguments);
    return arguments.names();
}

CatalogueRequest buildCatalogueRequest(const CatalogueEntry &entry, const Json &args,
                                       bool ignoreUnknown)
{
    // The builder always runs to the end so every problem is gathered in one pass; its options are
    // kept only if none turned up.
    CallArguments arguments(args);
    ApiCallOptions options = entry.build(arguments);
    QStringList problems = arguments.problems();
    // Each unknown key adds a line listing what the call takes: for
    // BuscardadosFINANCEIROStatusCobCall with {"key": "k", "foo": 1} it reads "unknown argument
    // foo (takes: key)". With ignoreUnknown such keys are never looked at.
    if (!ignoreUnknown) {
        for (const QString &name : arguments.unknownNames())
            problems.append(QStringLiteral("unknown argument %1 (takes: %2)")
                                .arg(name, arguments.names().join(QLatin1String(", "))));
    }
    if (!problems.isEmpty())
        return {std::nullopt, problems};
    return {std::move(options), {}};
}

} // namespace vexo
