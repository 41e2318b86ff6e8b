#pragma once
// Makes the process-wide vexo::UserMessages reachable from QML as the singleton
// UserMessages, so that the message host can listen to it and QML can raise messages too.

#include "app/usermessages.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

namespace vexo::ui {

struct UserMessagesForeign
{
    Q_GADGET
    QML_FOREIGN(vexo::UserMessages)
    QML_NAMED_ELEMENT(UserMessages)
    QML_SINGLETON

public:
    static vexo::UserMessages *create(QQmlEngine *, QJSEngine *)
    {
        vexo::UserMessages *messages = &vexo::UserMessages::instance();
        QJSEngine::setObjectOwnership(messages, QJSEngine::CppOwnership);
        return messages;
    }
};

} // namespace vexo::ui
