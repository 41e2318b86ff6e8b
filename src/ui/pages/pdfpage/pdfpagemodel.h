#pragma once
// The PDF page: shows a report handed over in memory and lets the user share it. Its
// component's model is made with the page model and released with it.

#include "app/pagemodel.h"
#include "pdfmodel.h"

#include <QtQmlIntegration>

namespace vexo {

class PdfpageModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vexo::PdfModel *pdfModel READ pdfModel NOTIFY initializedChanged)

public:
    using PageModel::PageModel;

    PdfModel *pdfModel() const { return m_pdfModel; }

    Q_INVOKABLE void back();

protected:
    void initState() override;

private:
    PdfModel *m_pdfModel = nullptr;
};

} // namespace vexo
