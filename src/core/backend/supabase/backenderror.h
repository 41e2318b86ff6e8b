#pragma once
// The one failure type of the backend client. Futures returned by SupaFlow and the table,
// auth and storage layers fail with a BackendError, so callers can tell an authentication
// refusal (show it to the user) from a transport failure (retry or report) without reading
// message texts.

#include <QByteArray>
#include <QString>

#include <exception>

namespace vexo {

class BackendError : public std::exception
{
public:
    enum class Kind {
        Network,  // no HTTP answer at all (refused, reset, timed out)
        Server,   // 5xx from the service or its gateway: retryable
        Auth,     // the authentication service refused (4xx from /auth/v1)
        Rest,     // the REST layer refused (4xx from /rest/v1)
        Storage,  // the storage service refused (4xx from /storage/v1)
        Protocol, // an answer we could not understand, or a broken contract
    };

    BackendError(Kind kind, int httpStatus, QString code, QString message);

    Kind kind() const { return m_kind; }
    // -1 when no HTTP answer arrived.
    int httpStatus() const { return m_httpStatus; }
    // The service's error code ("invalid_credentials", "23505", "409"...); may be empty.
    const QString &code() const { return m_code; }
    // A readable message taken from the known fields of the error body, never the raw body.
    const QString &message() const { return m_message; }
    // Network failures and 5xx: worth trying again later.
    bool isRetryable() const { return m_kind == Kind::Network || m_kind == Kind::Server; }

    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    int m_httpStatus;
    QString m_code;
    QString m_message;
    QByteArray m_what;
};

// The message of a failure caught from a backend future (any exception type).
QString describeError(std::exception_ptr error);

} // namespace vexo
