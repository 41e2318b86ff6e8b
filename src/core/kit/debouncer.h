#pragma once
// The process-wide keyed debouncer: each key has one pending action and one timer; a new
// call for the key replaces the action and restarts the timer, so the action runs once
// the key has been quiet for its delay. Keys are the screens' field names, shared by every
// page that uses the same name.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTimer;

namespace vexo {

class Debouncer : public QObject
{
    Q_OBJECT

public:
    // The one debouncer of the process (created on first use, on the calling thread,
    // which must be the UI thread).
    static Debouncer &instance();

    // Schedules `action` for `key` after `delayMs`, replacing the key's pending action.
    // With a `context`, the action is dropped if the context is destroyed before the
    // timer fires; with none it always runs (for work that must outlive its page).
    void debounce(const QString &key, int delayMs, QObject *context, std::function<void()> action);

    // Drops the pending action of `key`, if any.
    void cancel(const QString &key);

    bool isPending(const QString &key) const;

private:
    struct Pending
    {
        QTimer *timer = nullptr;
        bool hasContext = false;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    explicit Debouncer(QObject *parent = nullptr);
    void fire(const QString &key);

    QHash<QString, Pending> m_pending;
};

// Shorthand for Debouncer::instance().debounce(...).
void debounce(const QString &key, int delayMs, QObject *context, std::function<void()> action);

} // namespace vexo
