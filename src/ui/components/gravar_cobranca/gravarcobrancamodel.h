#pragma once
// The sheet that records an automated WhatsApp collection of one title in the ERP's
// collection history, offered right after the message was handed to WhatsApp. "Gravar"
// writes the history header and title line and refreshes the backend's lists; the sheet
// closes afterwards whatever the outcome, and a refused header is reported to the user.

#include "backend/api_requests/apicallresponse.h"
#include "backend/schema/enums.h"
#include "shell/sheetmodel.h"

#include <QFuture>
#include <QJSValue>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class GravarCobrancaModel : public SheetModel
{
    Q_OBJECT
    QML_ELEMENT

    // The title being recorded, as the titles screen hands it over (texts).
    Q_PROPERTY(QString codcli MEMBER m_codcli NOTIFY parametersChanged)
    Q_PROPERTY(QString telcob MEMBER m_telcob NOTIFY parametersChanged)
    Q_PROPERTY(QString numtransvenda MEMBER m_numtransvenda NOTIFY parametersChanged)
    Q_PROPERTY(QString duplic MEMBER m_duplic NOTIFY parametersChanged)
    Q_PROPERTY(QString prest MEMBER m_prest NOTIFY parametersChanged)
    Q_PROPERTY(QString codfilial MEMBER m_codfilial NOTIFY parametersChanged)

public:
    explicit GravarCobrancaModel(QObject *parent = nullptr);

    Q_INVOKABLE void setParameters(const QString &codcli, const QString &telcob, const QString &numtransvenda,
                       const QString &duplic, const QString &prest, const QString &codfilial);
    // Always WHATSAPP from the titles screen; kept for callers that record other channels.
    Statuscob statuscob() const { return m_statuscob; }
    void setStatuscob(Statuscob value) { m_statuscob = value; }

    // "Gravar": the recording chain, then the sheet closes.
    QFuture<void> record();
    Q_INVOKABLE void runRecord(const QJSValue &done = QJSValue());
    // "Cancelar": closes without any call.
    Q_INVOKABLE void cancel() { requestClose(); }

    const std::optional<ApiCallResponse> &lastHeaderResponse() const { return m_headerResponse; }
    const std::optional<ApiCallResponse> &lastSyncResponse() const { return m_syncResponse; }

signals:
    void parametersChanged();

private:
    QString m_codcli;
    QString m_telcob;
    QString m_numtransvenda;
    QString m_duplic;
    QString m_prest;
    QString m_codfilial;
    Statuscob m_statuscob = Statuscob::WHATSAPP;
    std::optional<ApiCallResponse> m_headerResponse;
    std::optional<ApiCallResponse> m_syncResponse;
};

} // namespace vexo
