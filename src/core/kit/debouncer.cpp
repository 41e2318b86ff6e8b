#include "kit/debouncer.h"

#include <QTimer>

namespace vexo {

Debouncer::Debouncer(QObject *parent) : QObject(parent) {}

Debouncer &Debouncer::instance()
{
    static Debouncer *debouncer = new Debouncer; // lives as long as the process
    return *debouncer;
}

void Debouncer::debounce(const QString &key, int delayMs, QObject *context,
                         std::function<void()> action)
{
    Pending &pending = m_pending[key];
    if (!pending.timer) {
        pending.timer = new QTimer(this);
        pending.timer->setSingleShot(true);
        connect(pending.timer, &QTimer::timeout, this, [this, key] { fire(key); });
    }
    pending.hasContext = context != nullptr;
    pending.context = context;
    pending.action = std::move(action);
    pending.timer->start(delayMs);
}

void Debouncer::cancel(const QString &key)
{
    const auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    delete it->timer;
    m_pending.erase(it);
}

bool Debouncer::isPending(const QString &key) const
{
    return m_pending.contains(key);
}

void Debouncer::fire(const QString &key)
{
    const auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    Pending pending = std::move(*it);
    m_pending.erase(it);
    // The timer is this slot's sender; delete it once control is back in the event loop.
    pending.timer->deleteLater();
    if (pending.hasContext && !pending.context)
        return;
    // The action may debounce its own key again; the entry is already gone, so it starts
    // afresh.
    pending.action();
}

void debounce(const QString &key, int delayMs, QObject *context, std::function<void()> action)
{
    Debouncer::instance().debounce(key, delayMs, context, std::move(action));
}

} // namespace vexo
