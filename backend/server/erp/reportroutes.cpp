// The report server under /rel/: GET <rota>/rel8050?RCA=<code> answers the debtors report
// of that sales representative as a PDF in base64 text. An unknown representative gets
// an empty body, which the app reads as "no report".

#include "core/backendcontext.h"
#include "core/routemodule.h"
#include "erp/debtorsreport.h"
#include "erp/erpsupport.h"

namespace vexo::backend::erp {

namespace {

// Reads a date column as ISO text; any other text yields an invalid QDate.
QDate sqlDate(const QByteArray &text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

void serveDebtorsReport(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    if (!requireGatewayToken(ctx, request, reply))
        return;
    const QString rota = request.arg(QStringLiteral("rota"));
    const auto company = companyOfRoute(ctx, rota);
    if (!company) {
        replyUnknownRoute(reply, rota);
        return;
    }
    const HttpHeaders textPlain = {{"Content-Type", "text/plain; charset=utf-8"}};
    bool isNumber = false;
    // Surrounding spaces are trimmed; a missing or non-numeric RCA gets 400 with an empty body.
    const int rca = request.queryValue(QStringLiteral("RCA")).trimmed().toInt(&isNumber);
    if (!isNumber) {
        reply.send(400, textPlain, {});
        return;
    }
    const QByteArray companyText = QByteArray::number(*company);
    // One row gives the company name, the representative name and the issue date. The date comes
    // from the database's current_date, so overdue days follow the database clock.
    const PgResult header = ctx.db.admin().exec(
        "select e.nome, v.nome, current_date from erp.vendedor v join public.empresa e on e.id = v.codempresa"
        " where v.codempresa = $1 and v.codusur = $2",
        {companyText, QByteArray::number(rca)});
    if (!header.ok()) {
        replyWithDbError(reply, header.error());
        return;
    }
    // No matching representative in this company gets 200 with an empty body, not an error.
    if (header.rowCount() == 0) {
        reply.send(200, textPlain, {});
        return;
    }
    const PgResult rows = ctx.db.admin().exec(
        "select codcli, cliente, cgcent, telcob, duplicprest, dtemissao, dtvenc, valor"
        " from erp.relatorio_devedores($1, $2)",
        {companyText, QByteArray::number(rca)});
    // A failed query is answered through replyWithDbError before anything is drawn.
    if (!rows.ok()) {
        replyWithDbError(reply, rows.error());
        return;
    }

    DebtorsReportData data;
    data.companyName = QString::fromUtf8(header.value(0, 0));
    data.rca = rca;
    data.rcaName = QString::fromUtf8(header.value(0, 1));
    data.issuedOn = sqlDate(header.value(0, 2));
    data.titles.reserve(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i) {
        // The column order must match DebtorTitle's field order, because the struct is filled by
        // aggregate initialisation. A NULL cell reads as 0, an empty string or an invalid date.
        data.titles.append({rows.value(i, 0).toInt(), QString::fromUtf8(rows.value(i, 1)),
                            QString::fromUtf8(rows.value(i, 2)), QString::fromUtf8(rows.value(i, 3)),
                            QString::fromUtf8(rows.value(i, 4)), sqlDate(rows.value(i, 5)),
                            sqlDate(rows.value(i, 6)), rows.value(i, 7).toDouble()});
    }
    // The PDF is sent as base64 text under text/plain, not as binary.
    reply.send(200, textPlain, renderDebtorsReportPdf(data).toBase64());
}

// The report route sits under /rel/, apart from /gateway/, but uses the same gateway token.
const RouteModule reportModule("erp-report", [](BackendContext &ctx) {
    ctx.router.add("GET", QStringLiteral("/rel/{rota}/rel8050"),
                   [&ctx](HttpRequest &request, HttpReply &reply) { serveDebtorsReport(ctx, request, reply); });
});

} // namespace

} // namespace vexo::backend::erp
