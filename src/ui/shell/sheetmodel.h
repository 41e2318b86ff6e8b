#pragma once
// The model of a component shown in a modal bottom sheet. It asks its view to close the
// sheet; the request is queued, because closing releases the model and a flow that asks
// must not have its object deleted under it.

#include "app/pagemodel.h"

#include <QtQmlIntegration>

namespace vexo {

class SheetModel : public PageModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using PageModel::PageModel;

signals:
    // The view closes its sheet (and so releases this model) when this arrives.
    void closeRequested();

protected:
    void requestClose() { QMetaObject::invokeMethod(this, &SheetModel::closeRequested, Qt::QueuedConnection); }
};

} // namespace vexo
