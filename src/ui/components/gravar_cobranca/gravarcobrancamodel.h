#pragma once
// The sheet that records an automated WhatsApp collection of one title in the ERP's
// collection history, offered right after the message was handed to WhatsApp. "Gravar"
// writes the history header and title line and refreshes the backend's lists; the sheet
// closes afterwards whatever the outcome, and a refused header is reported to the user.

#include "backend/schema/enums.h"
#include "components/gravar_cobranca/collectionsheetmodel.h"

#include <QtQmlIntegration>

namespace vexo {

class GravarCobrancaModel : public CollectionSheetModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    using CollectionSheetModel::CollectionSheetModel;

    // The channel the caller names (the titles screen always passes WHATSAPP). The history
    // row says WHATSAPP whatever it is: that is the ERP's status for automated messages.
    Statuscob statuscob() const { return m_statuscob; }
    void setStatuscob(Statuscob value) { m_statuscob = value; }

    // The recording chain, then the sheet closes.
    QFuture<void> record() override;

private:
    Statuscob m_statuscob = Statuscob::WHATSAPP;
};

} // namespace vexo
