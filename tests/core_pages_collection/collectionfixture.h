#pragma once
// What the collection screens' model tests share: the application state of a signed-in
// collector of company 4 on route "nordeste", the backend client pointed at the scripted
// server, a router the models navigate with, and the messages shown to the user.

#include "scriptedbackend.h"

#include "kit/nav/approuter.h"

#include <QSignalSpy>
#include <QStringList>

#include <memory>

namespace vexo::test {

// Sets the application state the screens read and points the backend client at
// `backend`. Call once per test (state setters are cheap).
void prepareCollector(ScriptedBackend &backend);

// A router installed for the models, on a notifier of its own.
class TestRouter
{
public:
    TestRouter();
    ~TestRouter();
    AppRouter &router() { return *m_router; }

private:
    std::unique_ptr<AppStateNotifier> m_notifier;
    std::unique_ptr<AppRouter> m_router;
};

// The snack bars asked for: text, background; and the alerts: "title|message".
class MessageRecorder
{
public:
    MessageRecorder();
    QStringList snackBars() const;
    QStringList snackBarColours() const;
    QStringList alerts() const;
    // Dismisses the oldest open alert, as the dialog host does on "Ok".
    void closeAlert();

private:
    QSignalSpy m_snackBars;
    QSignalSpy m_alerts;
};

// Waits until `backend` has received `n` requests in all (default 5 s).
bool waitForRequests(const ScriptedBackend &backend, int n, int timeoutMs = 5000);

} // namespace vexo::test
