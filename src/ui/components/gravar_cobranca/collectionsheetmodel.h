#pragma once
// What the two recording sheets share: the title they record (handed over by the titles
// screen), the base of the ERP history rows they write, and the ending of "Gravar" — the
// recording chain runs, the sheet closes whatever the outcome, and a refused header is
// reported to the user. The sheets differ only in the status, note and date they add.

#include "backend/api_requests/apicallresponse.h"
#include "backend/api_requests/apidelphigroup.h"
#include "shell/sheetmodel.h"

#include <QFuture>
#include <QJSValue>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class CollectionSheetModel : public SheetModel
{
    Q_OBJECT
    QML_ANONYMOUS

    // The title being recorded (texts).
    Q_PROPERTY(QString codcli READ codcli NOTIFY titleChanged)
    Q_PROPERTY(QString telcob READ telcob NOTIFY titleChanged)
    Q_PROPERTY(QString numtransvenda READ numtransvenda NOTIFY titleChanged)
    Q_PROPERTY(QString duplic READ duplic NOTIFY titleChanged)
    Q_PROPERTY(QString prest READ prest NOTIFY titleChanged)
    Q_PROPERTY(QString codfilial READ codfilial NOTIFY titleChanged)

public:
    using SheetModel::SheetModel;

    // Takes codcli, telcob, numtransvenda, duplic, prest and codfilial from the map the
    // titles screen hands over; a missing or null value is an empty text.
    Q_INVOKABLE void setTitle(const QVariantMap &title);

    QString codcli() const { return m_codcli; }
    QString telcob() const { return m_telcob; }
    QString numtransvenda() const { return m_numtransvenda; }
    QString duplic() const { return m_duplic; }
    QString prest() const { return m_prest; }
    QString codfilial() const { return m_codfilial; }

    // "Gravar".
    virtual QFuture<void> record() = 0;
    Q_INVOKABLE void runRecord(const QJSValue &done = QJSValue());
    // "Cancelar": closes without any call.
    Q_INVOKABLE void cancel() { requestClose(); }

    const std::optional<ApiCallResponse> &lastHeaderResponse() const { return m_headerResponse; }
    const std::optional<ApiCallResponse> &lastSyncResponse() const { return m_syncResponse; }

signals:
    void titleChanged();

protected:
    // The history header and title line for this title, the collector and the company;
    // the sheet adds its status fields, note and date.
    INSERTpchistcobCall::Args headerBase() const;
    INSERTpchistcobiCall::Args titleLineBase(const INSERTpchistcobCall::Args &header) const;

    // Runs the recording chain, keeps its answers, then closes the sheet.
    QFuture<void> recordAndClose(const INSERTpchistcobCall::Args &header,
                                 const INSERTpchistcobiCall::Args &titleLine);

private:
    QString m_codcli;
    QString m_telcob;
    QString m_numtransvenda;
    QString m_duplic;
    QString m_prest;
    QString m_codfilial;
    std::optional<ApiCallResponse> m_headerResponse;
    std::optional<ApiCallResponse> m_syncResponse;
};

} // namespace vexo
