#pragma once
// The state of the application window (MyApp.qml): the router built on the sign-in state
// holder, the pages that mirror it, and the splash. On creation it feeds every user the
// authentication layer delivers to the sign-in state holder, keeps the current access
// token following the sign-in, and ends the splash once the first user is known and one
// second has passed.

#include "kit/nav/approuter.h"
#include "shell/pagestack.h"

#include <QObject>
#include <QTimer>
#include <QtQmlIntegration>

class QQmlEngine;

namespace vexo {

class MyAppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")

    // True while the splash is shown (no user known yet, or within the first second).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(vexo::PageStack *pageStack READ pageStack CONSTANT)

public:
    static constexpr int kSplashMs = 1000;

    // `engine` builds the pages; the state lives as long as the window.
    explicit MyAppState(QQmlEngine *engine, QObject *parent = nullptr);

    bool loading() const { return m_router->loading(); }
    PageStack *pageStack() { return m_pageStack; }
    AppRouter &router() { return *m_router; }

signals:
    void loadingChanged();

private:
    void onLoadingChanged();

    AppRouter *m_router = nullptr;
    PageStack *m_pageStack = nullptr;
    QTimer m_splashTimer;
};

} // namespace vexo
