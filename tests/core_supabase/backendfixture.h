#pragma once
// What the integration tests need besides the client under test: the local backend's
// settings from the environment, its admin switches (faults, auth config), requests made
// with the service key (to change rows as another party would), and waiting for futures.

#include "kit/json.h"

#include <QFuture>
#include <QString>
#include <QTest>

#include <optional>

struct BackendFixture
{
    QString baseUrl;
    QString anonKey;
    QString serviceKey;

    // Empty baseUrl when the environment names no backend.
    static BackendFixture fromEnvironment();

    // False when the running backend has no handler for `path` at all (a build of the
    // backend from before that service existed), as opposed to an error from a handler.
    bool serves(const QByteArray &method, const QString &path) const;

    // POST /__admin/faults (a rule or a list), DELETE /__admin/faults, POST /__admin/config.
    bool setFaults(const vexo::Json &rules) const;
    bool clearFaults() const;
    bool setConfig(const vexo::Json &config) const;

    // A request with the service key; the status (-1 on transport failure) and body.
    struct Reply
    {
        int status = -1;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray &name) const;
    };
    Reply serviceRequest(const QByteArray &method, const QString &path, const QByteArray &body = QByteArray(),
                         const QList<QPair<QByteArray, QByteArray>> &headers = {}) const;
    // Signs up a fresh account through the client (it stays signed in) and attaches it to
    // `company`; the account's uid, or an empty text with `error` set.
    static QString signUpMemberOf(qint64 company, QString *error);

    // A GET without credentials (public storage URLs).
    static Reply plainGet(const QString &url);
};

// Waits for `future` (the event loop runs meanwhile); false on timeout.
template<class T>
bool awaitFuture(const QFuture<T> &future, int timeoutMs = 15000)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

// The value `future` ends with; absent (and `error` set) when it failed or timed out, so a
// test reports the failure instead of dying on an uncaught exception.
template<class T>
std::optional<T> awaitValue(const QFuture<T> &future, QString *error = nullptr, int timeoutMs = 15000)
{
    if (!awaitFuture(future, timeoutMs)) {
        if (error)
            *error = QStringLiteral("timed out");
        return std::nullopt;
    }
    try {
        return future.result();
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
    }
    return std::nullopt;
}

// Captures every log line as the app would write it (through the redacting handler), so a
// test can prove no secret reached the log. Also turns on the client's debug categories.
class LogCapture
{
public:
    static void install();
    static QStringList lines();
    // The first line containing any of `secrets`, or an empty text.
    static QString lineContainingAny(const QStringList &secrets);
};
