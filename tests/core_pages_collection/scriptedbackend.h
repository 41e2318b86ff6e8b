#pragma once
// A loopback HTTP server that stands in for the backend, the ERP gateway and the webhook
// in the collection screens' tests: every request is recorded, answers are scripted per
// path, and a request nobody scripted is answered 404 and listed as unexpected so the
// test can fail on it. The app's settings are pointed at it while it lives.
//
// It serves the cases the local backend cannot produce on demand (a body that is not a
// list, a refused header insert, a specific webhook verdict) and counts requests exactly.

#include "app/settings.h"
#include "kit/json.h"

#include <QByteArray>
#include <QHttpServer>
#include <QList>
#include <QString>
#include <QStringList>

namespace vexo::test {

struct RecordedRequest
{
    QString method;
    QString path;
    QString query; // decoded
    QByteArray body;
    Json json() const; // the body as JSON (null when it is not JSON)
};

class ScriptedBackend
{
public:
    // Well-known paths of the calls the screens make.
    static inline const QString kDebtors = QStringLiteral("/rest/v1/rpc/buscardados#FINANCEIROListaClienteDeb");
    static inline const QString kTitles = QStringLiteral("/rest/v1/rpc/buscardados#FINANCEIROListaTituloDeb");
    static inline const QString kStatuses = QStringLiteral("/rest/v1/rpc/buscardados#FINANCEIROstatuscob");
    static inline const QString kRefresh = QStringLiteral("/rest/v1/rpc/http_obter_json_api_async");
    static inline const QString kTemplate = QStringLiteral("/rest/v1/modelomensagem");
    static inline const QString kChatbot = QStringLiteral("/rest/v1/infraestrutura_chatbot");
    static inline const QString kWebhook = QStringLiteral("/webhook/cobranca");
    static inline const QString kHeaderInsert = QStringLiteral("/gateway/sync/nordeste/FINANCEIROINSERTpchistcob");
    static inline const QString kTitleInsert = QStringLiteral("/gateway/sync/nordeste/FINANCEIROINSERTpchistcobi");

    ScriptedBackend();
    ~ScriptedBackend();

    // Answers requests of `key` (a path, or for buscardados the path + "#" + data set)
    // with `status` and `body` from now on.
    void answer(const QString &key, int status, const QByteArray &body);
    void answerJson(const QString &key, const Json &body, int status = 200)
    {
        answer(key, status, QByteArray::fromStdString(body.dump()));
    }

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString &key) const;
    int count(const QString &key) const { return int(requestsTo(key).size()); }
    // Keys of every request in order.
    QStringList keys() const;
    QStringList unexpected() const { return m_unexpected; }
    void clear();

    // The key a request is filed under.
    static QString keyOf(const RecordedRequest &request);

private:
    struct Answer
    {
        int status;
        QByteArray body;
    };

    QHttpServer m_server;
    AppSettings m_previous;
    QHash<QString, Answer> m_answers;
    QList<RecordedRequest> m_requests;
    QStringList m_unexpected;
};

} // namespace vexo::test
