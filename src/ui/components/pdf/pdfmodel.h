#pragma once
// The model of the PDF component (the report with "Voltar" and "Compartilhar"). It holds
// no state: the file and its name come with the component.

#include "app/pagemodel.h"
#include "backend/schema/uploadedfile.h"

#include <QFuture>
#include <QJSValue>
#include <QtQmlIntegration>

namespace vexo {

class PdfModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    using PageModel::PageModel;

    // Shares the file as `nome` + ".pdf", whatever name the file had. A failure has been
    // written to the diagnostic output and is not shown.
    QFuture<void> share(const UploadedFile &file, const QString &nome);
    Q_INVOKABLE void runShare(const vexo::UploadedFile &file, const QString &nome,
                              const QJSValue &done = QJSValue());
    // Closes the PDF page.
    Q_INVOKABLE void back();
};

} // namespace vexo
