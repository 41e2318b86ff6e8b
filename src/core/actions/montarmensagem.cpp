/*
 * Fills the message template by replacing placeholders in the order of the steps table, each
 * occurrence of each one, case-sensitively. Company name and CNPJ come from AppSettings, and
 * [juros] and [multa] always become "X".
 */
#include "actions/montarmensagem.h"

#include "app/settings.h"

#include <utility>

namespace vexo {

QString montarMensagem(const QString &modelo, const QString &cliente, const QString &valortitulo,
                       const QString &dtemissao, const QString &dtvenc, const QString &cnpjcliente,
                       const QString &duplic, const QString &linhadig)
{
    const AppSettings &settings = AppSettings::current();
    const std::pair<const char *, QString> steps[] = {
        {"[cliente]", cliente},
        {"[empresa]", settings.messageCompanyName},
        {"[valortitulo]", valortitulo},
        {"[juros]", QStringLiteral("X")},
        {"[multa]", QStringLiteral("X")},
        {"[dtemissao]", dtemissao},
        {"[dtvenc]", dtvenc},
        {"[cnpjempresa]", settings.messageCompanyCnpj},
        {"[cnpjcliente]", cnpjcliente},
        {"[duplic]", duplic},
        {"[linhadig]", linhadig},
    };
    QString message = modelo;
    // Placeholders not in the table stay as written. Because later steps run over the text already
    // filled, a value containing a later placeholder such as "[dtvenc]" is filled in too.
    for (const auto &[placeholder, value] : steps)
        message.replace(QLatin1String(placeholder), value, Qt::CaseSensitive);
    return message;
}

} // namespace vexo
