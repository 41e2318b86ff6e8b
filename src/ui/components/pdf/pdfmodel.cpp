/*
 * Connects the PDF page's QML actions: share saves the file under the given name plus ".pdf",
 * runShare hands that future to a JS callback, and back pops the route.
 */
#include "pdfmodel.h"

#include "actions/sharepdffrombase64.h"
#include "shell/jscompletion.h"
#include "shell/navigation.h"

namespace vexo {

QFuture<void> PdfModel::share(const UploadedFile &file, const QString &nome)
{
    return sharePdfFromBase64(file, nome + QStringLiteral(".pdf"), this);
}

void PdfModel::runShare(const UploadedFile &file, const QString &nome, const QJSValue &done)
{
    completeJs(share(file, nome), this, done);
}

void PdfModel::back()
{
    navigate([](AppRouter &router) { router.pop(); });
}

} // namespace vexo
