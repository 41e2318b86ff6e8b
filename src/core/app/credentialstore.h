#pragma once
// The operating system's protected credential store (Secret Service on Linux, through
// QtKeychain), for the few credentials the app keeps: the remembered password and the
// backend session. Every job has its own time limit, because a locked keyring with a
// display asks for an unlock that may never come. When no keyring is usable, values live
// in memory for the rest of the run only (one warning, never the value) and are never
// written anywhere in clear.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace vexo {

class CredentialStore : public QObject
{
    Q_OBJECT

public:
    enum class Status {
        Ok,
        NotFound,     // nothing stored under the key
        AccessDenied, // the keyring is locked or refused us
        Unavailable,  // no keyring service (no bus, no Secret Service)
        TimedOut,     // the job did not answer within timeoutMs()
        OtherError,
    };
    Q_ENUM(Status)

    struct ReadResult
    {
        Status status = Status::NotFound;
        QString value;
        bool ok() const { return status == Status::Ok; }
    };

    using ReadCallback = std::function<void(const ReadResult &)>;
    using WriteCallback = std::function<void(Status)>;

    static CredentialStore &instance();

    // The keyring service name every entry is stored under.
    static QString serviceName() { return QStringLiteral("Vexo Vivor"); }

    // Each call completes exactly once, on the calling thread, unless `context` is
    // destroyed first (then the callback is dropped).
    void read(const QString &key, QObject *context, ReadCallback done);
    void write(const QString &key, const QString &value, QObject *context = nullptr,
               WriteCallback done = {});
    void remove(const QString &key, QObject *context = nullptr, WriteCallback done = {});

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // True once the keyring failed and values are kept in memory instead.
    bool usingMemoryFallback() const { return m_memoryFallback; }

    // A short, user-readable description of a status (no secret in it).
    static QString describe(Status status);

private:
    CredentialStore() = default;
    void fallBackToMemory(Status why);

    int m_timeoutMs = 5000;
    bool m_memoryFallback = false;
    QHash<QString, QString> m_memory;
};

} // namespace vexo
