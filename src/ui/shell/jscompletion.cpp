/*
 * Chains a continuation on the flow's future that logs any exception and then calls the QML
 * callback; a cancelled flow also calls it.
 */
#include "shell/jscompletion.h"

#include <QDebug>

#include <exception>

namespace vexo {

void completeJs(QFuture<void> flow, QObject *context, const QJSValue &done)
{
    auto report = [done]() mutable {
        if (done.isCallable())
            done.call();
    };
    flow.then(context, [report](QFuture<void> finished) mutable {
        try {
            // Rethrows the flow's stored exception, if any, so it can be logged.
            finished.waitForFinished();
        } catch (const std::exception &error) {
            qWarning().noquote() << "action failed:" << error.what();
        } catch (...) {
            qWarning() << "action failed";
        }
        report();
    }).onCanceled(context, report); // a flow dropped half-way (its page went) also ends
}

} // namespace vexo
