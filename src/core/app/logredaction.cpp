/*
 * Keeps the registered secrets in a mutex-guarded set and installs a message handler that runs
 * each log line through redactSecrets before passing it to the handler it replaced. Registered
 * secrets are replaced first, then JWT-shaped runs, then bearer credentials.
 */
#include "app/logredaction.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>

namespace vexo {
namespace {

QMutex &secretsMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString> &secrets()
{
    static QSet<QString> set;
    return set;
}

QtMessageHandler &previousHandler()
{
    // The handler in place before ours; when it is null, redacted lines are not written anywhere.
    static QtMessageHandler handler = nullptr;
    return handler;
}

const QString kRedacted = QStringLiteral("[redacted]");

void redactingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString clean = redactSecrets(message);
    if (QtMessageHandler previous = previousHandler())
        previous(type, context, clean);
}

} // namespace

void registerSecret(const QString &secret)
{
    if (secret.size() < 4)
        return;
    QMutexLocker lock(&secretsMutex());
    secrets().insert(secret);
}

void forgetSecret(const QString &secret)
{
    QMutexLocker lock(&secretsMutex());
    secrets().remove(secret);
}

QString redactSecrets(const QString &text)
{
    // Three dot-separated base64url runs starting with the JSON "{" header: a JWT.
    static const QRegularExpression jwt(
        QStringLiteral(R"(eyJ[A-Za-z0-9_-]*\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)"));
    static const QRegularExpression bearer(
        QStringLiteral(R"((Bearer\s+)[^\s"',;]+)"), QRegularExpression::CaseInsensitiveOption);

    QString out = text;
    {
        QMutexLocker lock(&secretsMutex());
        // The lock is held while the set is scanned, so a registerSecret on another thread waits
        // instead of changing the set mid-loop.
        for (const QString &secret : std::as_const(secrets()))
            out.replace(secret, kRedacted);
    }
    out.replace(jwt, kRedacted);
    // "\\1" keeps the "Bearer " prefix and its whitespace, so "Bearer abc123" becomes "Bearer
    // [redacted]".
    out.replace(bearer, QStringLiteral("\\1") + kRedacted);
    return out;
}

void installRedactingMessageHandler()
{
    QtMessageHandler previous = qInstallMessageHandler(redactingHandler);
    // A second install would otherwise record our own handler as the previous one and call itself
    // on every line.
    if (previous != redactingHandler)
        previousHandler() = previous;
}

} // namespace vexo
