/*
 * Passes display requests from non-visual code to the QML hosts as signals. Each alert also gets a
 * queue entry, so the host's alertClosed() calls release those entries in the order the alerts
 * were requested.
 */
#include "app/usermessages.h"

namespace vexo {

UserMessages &UserMessages::instance()
{
    static UserMessages messages;
    return messages;
}

void UserMessages::showSnackBar(const QString &text, int durationMs, const QString &background,
                                const QString &textColor)
{
    emit snackBarHideRequested();
    emit snackBarRequested(text, durationMs, background, textColor);
}

void UserMessages::showProgressSnackBar(const QString &text, int durationMs)
{
    emit snackBarHideRequested();
    emit progressSnackBarRequested(text, durationMs);
}

void UserMessages::hideCurrentSnackBar()
{
    emit snackBarHideRequested();
}

void UserMessages::showAlert(const QString &title, const QString &message)
{
    // An empty entry still takes a queue slot, which keeps later callbacks matched to their own
    // dialogs.
    m_openAlerts.enqueue({});
    emit alertRequested(title, message);
}

void UserMessages::showAlert(const QString &title, const QString &message, QObject *context,
                             std::function<void()> closed)
{
    m_openAlerts.enqueue({context, std::move(closed)});
    emit alertRequested(title, message);
}

void UserMessages::alertClosed()
{
    if (m_openAlerts.isEmpty())
        return;
    const PendingAlert alert = m_openAlerts.dequeue();
    // A destroyed context leaves the QPointer null, so its callback is dropped.
    if (alert.closed && alert.context)
        alert.closed();
}

} // namespace vexo
