#pragma once
// Hands the end of a C++ flow to the QML code that started it: page models run their flows
// as futures (so tests can await them) and the view passes a callback, typically the
// button's way of clearing its spinner.

#include <QFuture>
#include <QJSValue>
#include <QObject>

namespace vexo {

// Calls `done` (when it is a function) once `flow` has finished, whether it succeeded or
// failed; nothing is called when `context` is gone by then. A failure is logged, since the
// view has no other way to learn about it.
void completeJs(QFuture<void> flow, QObject *context, const QJSValue &done);

} // namespace vexo
