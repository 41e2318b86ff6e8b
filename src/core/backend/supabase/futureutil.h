#pragma once
// Small glue between callback-style network code and the QFuture results the backend
// client hands out: a shared promise that can be completed from any callback, and a way to
// observe a future's value or failure on a context object's thread.

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <exception>
#include <memory>

namespace vexo {

template<class T>
using SharedPromise = std::shared_ptr<QPromise<T>>;

template<class T>
SharedPromise<T> makeSharedPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

template<class T, class V>
void resolvePromise(const SharedPromise<T> &promise, V &&value)
{
    promise->addResult(std::forward<V>(value));
    promise->finish();
}

inline void resolvePromise(const SharedPromise<void> &promise)
{
    promise->finish();
}

template<class T>
void rejectPromise(const SharedPromise<T> &promise, std::exception_ptr error)
{
    promise->setException(error);
    promise->finish();
}

template<class T, class E>
void rejectPromiseWith(const SharedPromise<T> &promise, const E &error)
{
    rejectPromise(promise, std::make_exception_ptr(error));
}

// Runs onValue(value) or onError(exception_ptr) once `future` finishes, in `context`'s
// thread; nothing runs when `context` is gone by then.
template<class T, class OnValue, class OnError>
void observeFuture(QFuture<T> future, QObject *context, OnValue onValue, OnError onError)
{
    future.then(context, [onValue = std::move(onValue), onError = std::move(onError)](QFuture<T> done) {
        if constexpr (std::is_void_v<T>) {
            try {
                done.waitForFinished();
            } catch (...) {
                onError(std::current_exception());
                return;
            }
            onValue();
        } else {
            std::optional<T> value;
            try {
                value = done.result();
            } catch (...) {
                onError(std::current_exception());
                return;
            }
            onValue(std::move(*value));
        }
    });
}

// Completes `target` with whatever `source` ends with.
template<class T>
void forwardFuture(QFuture<T> source, QObject *context, SharedPromise<T> target)
{
    if constexpr (std::is_void_v<T>) {
        observeFuture(source, context, [target] { resolvePromise(target); },
                      [target](std::exception_ptr error) { rejectPromise(target, error); });
    } else {
        observeFuture(source, context, [target](T value) { resolvePromise(target, std::move(value)); },
                      [target](std::exception_ptr error) { rejectPromise(target, error); });
    }
}

} // namespace vexo
