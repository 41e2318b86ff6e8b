// Demo data at start-up: the demo account, whose password is a setting
// (VEXO_DEMO_PASSWORD), and, when the server is started with --scale N, the ERP data set
// regenerated at N times its default size for performance work (from scale 10 on with a
// key account of about 10,000 open titles per company).

#include "core/backendcontext.h"
#include "core/routemodule.h"

#include <QElapsedTimer>

namespace vexo::backend::erp {

namespace {

constexpr char kDemoEmail[] = "demo@vexovivor.com.br";
constexpr char kDefaultDemoPassword[] = "cobranca-demo";

void ensureDemoAccount(BackendContext &ctx)
{
    QByteArray password = qgetenv("VEXO_DEMO_PASSWORD");
    if (password.isEmpty())
        password = kDefaultDemoPassword;
    const PgResult result = ctx.db.admin().exec(
        "insert into auth.users (email, encrypted_password, email_confirmed_at)"
        " values ($1, crypt($2, gen_salt('bf')), now())"
        " on conflict ((lower(email))) do update"
        "   set encrypted_password = crypt($2, gen_salt('bf')), updated_at = now()",
        {QByteArray(kDemoEmail), password});
    if (!result.ok())
        qWarning("erp: cannot create the demo account: %s", result.error().message.constData());
}

void generateAtScale(BackendContext &ctx, int scale)
{
    const PgResult current = ctx.db.admin().exec("select escala from erp.geracao");
    if (current.ok() && current.scalar().toInt() == scale)
        return;
    qInfo("erp: generating the demo data at scale %d", scale);
    QElapsedTimer timer;
    timer.start();
    const QByteArray scaleText = QByteArray::number(scale);
    PgResult generated = ctx.db.admin().exec("select erp.gerar_dados($1)", {scaleText});
    if (generated.ok())
        generated = ctx.db.admin().exec("select erp.gerar_conta_chave($1)", {scaleText});
    if (!generated.ok())
        qWarning("erp: generating the demo data failed: %s", generated.error().message.constData());
    else
        qInfo("erp: demo data generated in %lld ms", timer.elapsed());
}

const RouteModule demoModule("erp-demo", [](BackendContext &ctx) {
    ensureDemoAccount(ctx);
    if (ctx.config.seedScale > 0)
        generateAtScale(ctx, ctx.config.seedScale);
});

} // namespace

} // namespace vexo::backend::erp
