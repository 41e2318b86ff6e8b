#pragma once
// A small synchronous HTTP client for tests of the running local backend: its address and
// keys come from the environment that `scripts/backend start` prints.

#include "kit/json.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>

struct ProbeReply {
    int status = 0; ///< 0 when the request failed at the transport level
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray &name) const;
    vexo::Json json() const;
};

/// Compares two JSON values by their text, so a failure prints both.
#define QCOMPARE_JSON(actual, expected) \
    QCOMPARE(QString::fromStdString(vexo::Json(actual).dump()), QString::fromStdString(vexo::Json(expected).dump()))

using Headers = QList<QPair<QByteArray, QByteArray>>;

/// A member of a JSON object reply as text (strings unquoted), empty when absent.
QByteArray field(const ProbeReply &reply, const char *key);

struct ProbeSession {
    QByteArray accessToken;
    QByteArray refreshToken;
    QByteArray userId;
};

class BackendProbe
{
public:
    BackendProbe();
    /// Empty when the environment holds the backend's settings, else what is missing.
    QString missingSettings() const;

    QString baseUrl() const { return m_baseUrl; }
    QByteArray anonKey() const { return m_anonKey; }
    QByteArray serviceKey() const { return m_serviceKey; }

    /// Sends a request; `apikey` defaults to the anon key and `Authorization` to
    /// "Bearer <bearer>" when given. `headers` are added as they are.
    ProbeReply request(const QByteArray &method, const QString &path, const QByteArray &body = {},
                       const QList<QPair<QByteArray, QByteArray>> &headers = {}, const QByteArray &bearer = {});

    /// Sends `target` byte for byte (no client-side normalisation of "..", "." or
    /// percent-escapes), for tests of what the server does with hostile paths.
    ProbeReply rawRequest(const QByteArray &method, const QByteArray &target, const Headers &headers, const QByteArray &body);

    /// A unique, never used e-mail address.
    static QString uniqueEmail(const QString &tag);
    /// Signs up (auto-confirm on) and returns the session, or an empty one.
    ProbeSession signUp(const QString &email, const QString &password = QStringLiteral("s3cret!pw"));
    ProbeSession signIn(const QString &email, const QString &password = QStringLiteral("s3cret!pw"));

    /// Admin switches (service key): fault rules, settings and request counts.
    bool setFaults(const vexo::Json &rules);
    bool clearFaults();
    vexo::Json configure(const vexo::Json &settings);
    /// The server's request counts ("METHOD /path" -> n) since the last take, then resets
    /// them; null when the server refuses.
    vexo::Json takeRequestCounts();

private:
    QNetworkAccessManager m_net;
    QString m_baseUrl;
    QByteArray m_anonKey;
    QByteArray m_serviceKey;
};
