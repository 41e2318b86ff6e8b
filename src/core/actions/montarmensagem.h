#pragma once
// Builds the collection message for one title from the company's template by replacing
// its bracketed placeholders, one placeholder after the other:
//   [cliente] [empresa] [valortitulo] [juros] [multa] [dtemissao] [dtvenc]
//   [cnpjempresa] [cnpjcliente] [duplic] [linhadig]
// Matching is literal and case-sensitive. Because the steps run in sequence, a value that
// contains a later placeholder gets it replaced too, while one that contains an earlier
// placeholder keeps it. "[juros]" and "[multa]" become "X"; "[empresa]" and
// "[cnpjempresa]" come from the settings (messageCompanyName, messageCompanyCnpj). The
// values arrive formatted by the caller; unknown placeholders stay as they are.

#include <QString>

namespace vexo {

QString montarMensagem(const QString &modelo, const QString &cliente, const QString &valortitulo,
                       const QString &dtemissao, const QString &dtvenc, const QString &cnpjcliente,
                       const QString &duplic, const QString &linhadig);

} // namespace vexo
