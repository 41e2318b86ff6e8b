/*
 * Wraps QtKeychain jobs behind read, write and remove calls that each answer once through a
 * callback dropped if its context is destroyed. Every job runs under runWithDeadline, which turns
 * a missing answer into TimedOut. A status that marks the keyring unusable switches the store to
 * an in-memory hash for the rest of the run; after that, calls answer from the hash on a later
 * event-loop turn without touching the keyring.
 */
#include "app/credentialstore.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

Q_LOGGING_CATEGORY(lcCredentials, "vexo.credentials")

namespace vexo {
namespace {

// Delete failures and unlisted errors both become OtherError.
CredentialStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return CredentialStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::Status::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return CredentialStore::Status::AccessDenied;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return CredentialStore::Status::Unavailable;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        break;
    }
    return CredentialStore::Status::OtherError;
}

// NotFound is the only failure that keeps the keyring in use: a missing entry says nothing about
// the service.
bool isKeyringUnusable(CredentialStore::Status status)
{
    return status == CredentialStore::Status::AccessDenied
        || status == CredentialStore::Status::Unavailable
        || status == CredentialStore::Status::TimedOut
        || status == CredentialStore::Status::OtherError;
}

// Runs `job` with a time limit; `finish` gets the job's status, or TimedOut, exactly once.
void runWithDeadline(QKeychain::Job *job, int timeoutMs,
                     std::function<void(QKeychain::Job *, CredentialStore::Status)> finish)
{
    // Shared flag so that whichever of the timeout and the job's finished signal comes first is
    // reported and the other is ignored; a job answering after 5000 ms finds the flag set and its
    // result is dropped.
    auto done = std::make_shared<bool>(false);
    // Parented to the job, so the timer goes when the job is deleted.
    auto *timer = new QTimer(job);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [job, done, finish] {
        if (*done)
            return;
        *done = true;
        finish(job, CredentialStore::Status::TimedOut);
    });
    QObject::connect(job, &QKeychain::Job::finished, [done, finish](QKeychain::Job *j) {
        if (*done)
            return;
        *done = true;
        finish(j, statusOf(j->error()));
    });
    job->setAutoDelete(true);
    timer->start(timeoutMs);
    job->start();
}

// Wraps `done` so it is dropped once `context` (when one was given) is destroyed.
template<class Arg>
std::function<void(Arg)> guarded(QObject *context, std::function<void(Arg)> done)
{
    // The QPointer turns null once the context is destroyed; hasContext tells that case apart from
    // a null context, which never drops the callback.
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    return [guard, hasContext, done](Arg arg) {
        if ((hasContext && !guard) || !done)
            return;
        done(arg);
    };
}

} // namespace

CredentialStore &CredentialStore::instance()
{
    static CredentialStore store;
    return store;
}

QString CredentialStore::describe(Status status)
{
    switch (status) {
    case Status::Ok:
        return QStringLiteral("ok");
    case Status::NotFound:
        return QStringLiteral("no entry stored");
    case Status::AccessDenied:
        return QStringLiteral("the keyring is locked or denied access");
    case Status::Unavailable:
        return QStringLiteral("no keyring service is available");
    case Status::TimedOut:
        return QStringLiteral("the keyring did not answer in time");
    case Status::OtherError:
        break;
    }
    return QStringLiteral("the keyring reported an error");
}

void CredentialStore::fallBackToMemory(Status why)
{
    // Only the first unusable status warns; later ones change nothing.
    if (m_memoryFallback)
        return;
    m_memoryFallback = true;
    qCWarning(lcCredentials).noquote()
        << "credential store unusable (" + describe(why)
               + "); credentials are kept in memory for this run only";
}

void CredentialStore::read(const QString &key, QObject *context, ReadCallback done)
{
    auto deliver = guarded<const ReadResult &>(context, std::move(done));
    if (m_memoryFallback) {
        const auto it = m_memory.constFind(key);
        ReadResult r{it == m_memory.cend() ? Status::NotFound : Status::Ok,
                     it == m_memory.cend() ? QString() : *it};
        // Answered on a later event-loop turn, so the caller gets the result asynchronously, as
        // with a keyring job.
        QTimer::singleShot(0, this, [deliver, r] { deliver(r); });
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(serviceName());
    job->setKey(key);
    runWithDeadline(job, m_timeoutMs, [this, key, deliver](QKeychain::Job *j, Status status) {
        ReadResult r{status, {}};
        // Only a ReadPasswordJob reaches this callback, so the cast holds.
        if (status == Status::Ok)
            r.value = static_cast<QKeychain::ReadPasswordJob *>(j)->textData();
        else if (isKeyringUnusable(status))
            fallBackToMemory(status);
        // A value held in memory earlier in the run is returned when the keyring has no entry or
        // failed, for example after a write that fell back to memory.
        if (status != Status::Ok && m_memory.contains(key))
            r = {Status::Ok, m_memory.value(key)};
        deliver(r);
    });
}

void CredentialStore::write(const QString &key, const QString &value, QObject *context,
                            WriteCallback done)
{
    auto deliver = guarded<Status>(context, std::move(done));
    if (m_memoryFallback) {
        m_memory.insert(key, value);
        QTimer::singleShot(0, this, [deliver] { deliver(Status::Ok); });
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(serviceName());
    job->setKey(key);
    job->setTextData(value);
    runWithDeadline(job, m_timeoutMs, [this, key, value, deliver](QKeychain::Job *, Status status) {
        // A write the keyring cannot take is kept in memory and reported as Ok, so callers carry
        // on; the value lasts only for this run.
        if (isKeyringUnusable(status)) {
            fallBackToMemory(status);
            m_memory.insert(key, value);
            status = Status::Ok;
        }
        deliver(status);
    });
}

void CredentialStore::remove(const QString &key, QObject *context, WriteCallback done)
{
    auto deliver = guarded<Status>(context, std::move(done));
    // Cleared from memory in both modes, so read cannot return a stale copy from the hash.
    m_memory.remove(key);
    if (m_memoryFallback) {
        QTimer::singleShot(0, this, [deliver] { deliver(Status::Ok); });
        return;
    }
    auto *job = new QKeychain::DeletePasswordJob(serviceName());
    job->setKey(key);
    runWithDeadline(job, m_timeoutMs, [deliver](QKeychain::Job *, Status status) {
        // Deleting an absent entry counts as success.
        deliver(status == Status::NotFound ? Status::Ok : status);
    });
}

} // namespace vexo
