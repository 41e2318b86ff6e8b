/*
 * Decides whether a link can be opened by asking xdg-mime for the default handler of its scheme,
 * and opens it with a detached xdg-open. Each helper gets the scheme or link as a single argument.
 * Answers go through the event loop and are dropped once the caller's context is gone.
 */
#include "platform/xdgurllauncher.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcLauncher, "vexo.platform.launcher")

namespace vexo {
namespace {

// Delivers `answer` once, later, unless `context` is gone.
void answerLater(QObject *context, UrlLauncher::Answer answer, bool value)
{
    QTimer::singleShot(0, context, [answer = std::move(answer), value] {
        if (answer)
            answer(value);
    });
}

} // namespace

QString linkScheme(const QString &link)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const auto match = scheme.match(link);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

void XdgUrlLauncher::canLaunch(const QString &link, QObject *context, Answer answer)
{
    const QString scheme = linkScheme(link);
    if (scheme.isEmpty()) {
        answerLater(context, std::move(answer), false);
        return;
    }
    // The process has no parent; finish deletes it later. Exit, start failure and timeout all call
    // finish, and the shared flag lets only the first of them answer.
    auto *process = new QProcess;
    auto finished = std::make_shared<bool>(false);
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto finish = [process, finished, guard, hasContext, answer = std::move(answer)](bool value) {
        if (*finished)
            return;
        *finished = true;
        process->deleteLater();
        // With a context, answer only while it still lives; with none, always answer.
        if ((guard || !hasContext) && answer)
            answer(value);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish](int code, QProcess::ExitStatus status) {
                         // A clean exit with blank output still counts as no handler.
                         const bool known = status == QProcess::NormalExit && code == 0
                                         && !process->readAllStandardOutput().trimmed().isEmpty();
                         finish(known);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             finish(false);
                     });
    // The timer belongs to the process and dies with it; a finished signal that follows the kill
    // is dropped by the flag.
    QTimer::singleShot(queryTimeoutMs, process, [process, finish] {
        process->kill();
        finish(false);
    });
    process->start(QStringLiteral("xdg-mime"),
                   {QStringLiteral("query"), QStringLiteral("default"),
                    QStringLiteral("x-scheme-handler/") + scheme});
}

void XdgUrlLauncher::launch(const QString &link, QObject *context, Answer answer)
{
    bool started = false;
    // A link without a valid scheme never reaches xdg-open, so it cannot be read as an option.
    if (!linkScheme(link).isEmpty())
        started = QProcess::startDetached(QStringLiteral("xdg-open"), {link});
    if (!started)
        qCWarning(lcLauncher) << "could not hand a link to xdg-open";
    answerLater(context, std::move(answer), started);
}

} // namespace vexo
