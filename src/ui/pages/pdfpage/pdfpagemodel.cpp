/*
 * Creates the page's PdfModel in initState and pops the route on back.
 */
#include "pdfpagemodel.h"

#include "shell/navigation.h"

namespace vexo {

void PdfpageModel::initState()
{
    m_pdfModel = wrapWithModel(createModel<PdfModel>(this));
}

void PdfpageModel::back()
{
    navigate([](AppRouter &router) { router.pop(); });
}

} // namespace vexo
