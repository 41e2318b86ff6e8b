#pragma once
// The one way non-visual code asks the window to tell the user something: a snack bar, the
// hiding of the current one, or an alert dialog with a title, one line and "Ok". Page models
// and the auth layer call these; the QML shell's snack-bar and dialog hosts listen.

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

#include <functional>

namespace vexo {

class UserMessages : public QObject
{
    Q_OBJECT

public:
    static UserMessages &instance();

    // Shows `text` for `durationMs`, hiding the snack bar on screen first. Colours are CSS
    // colour texts ("#rrggbb"); empty means the default look.
    Q_INVOKABLE void showSnackBar(const QString &text, int durationMs = 4000,
                                  const QString &background = QString(),
                                  const QString &textColor = QString());
    // The same with a progress circle before the text, for work that is still running.
    Q_INVOKABLE void showProgressSnackBar(const QString &text, int durationMs);
    Q_INVOKABLE void hideCurrentSnackBar();
    Q_INVOKABLE void showAlert(const QString &title, const QString &message);
    // The same, for a flow that goes on only once the user has dismissed the dialog:
    // `closed` runs then, unless `context` is gone by that time.
    void showAlert(const QString &title, const QString &message, QObject *context,
                   std::function<void()> closed);
    // Called by the dialog host each time it closes an alert. Alerts are shown one at a
    // time in the order asked for, so the oldest open one is the one closed.
    Q_INVOKABLE void alertClosed();

signals:
    void snackBarRequested(const QString &text, int durationMs, const QString &background,
                           const QString &textColor);
    void progressSnackBarRequested(const QString &text, int durationMs);
    void snackBarHideRequested();
    void alertRequested(const QString &title, const QString &message);

private:
    UserMessages() = default;

    struct PendingAlert
    {
        QPointer<QObject> context; // null for alerts nobody waits for
        std::function<void()> closed;
    };
    QQueue<PendingAlert> m_openAlerts;
};

} // namespace vexo
