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

void UserMessages::hideCurrentSnackBar()
{
    emit snackBarHideRequested();
}

void UserMessages::showAlert(const QString &title, const QString &message)
{
    emit alertRequested(title, message);
}

} // namespace vexo
