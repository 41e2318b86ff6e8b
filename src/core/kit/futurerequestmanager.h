#pragma once
// A small cache of pending or finished requests of one result type, keyed by text. A
// page keeps its list request here so that every rebuild while the request runs gets the
// same pending result (one request on the wire) and later rebuilds reuse the answer until
// the page clears the entry to reload.

#include <QFuture>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace vexo {

template<typename T>
class FutureRequestManager
{
public:
    using Request = std::function<QFuture<T>()>;

    static constexpr int kDefaultCapacity = 10;
    // The key used when a caller gives none (or an empty one).
    static QString defaultKey() { return QStringLiteral("__DEFAULT_KEY__"); }

    explicit FutureRequestManager(int capacity = kDefaultCapacity) : m_capacity(capacity) {}

    // The stored result of `key` when there is one and `bypass` is false; otherwise runs
    // `request`, stores its future under `key` (an earlier entry of the key is replaced in
    // place) and returns it. Storing a new key into a full cache first drops the oldest
    // entry.
    QFuture<T> performRequest(const Request &request, const QString &key = QString(),
                              bool bypass = false)
    {
        const QString k = effectiveKey(key);
        auto it = find(k);
        if (it == m_entries.end()) {
            if (static_cast<int>(m_entries.size()) >= m_capacity && !m_entries.empty())
                m_entries.erase(m_entries.begin());
        } else if (!bypass) {
            return it->second;
        }

        QFuture<T> future = request();
        it = find(k); // the request may have cleared entries meanwhile
        if (it != m_entries.end())
            it->second = future;
        else
            m_entries.emplace_back(k, future);
        return future;
    }

    // Forgets the entry of `key` (same default rule); the next request for it runs again.
    void clearRequest(const QString &key = QString())
    {
        const auto it = find(effectiveKey(key));
        if (it != m_entries.end())
            m_entries.erase(it);
    }

    // Forgets every entry.
    void clear() { m_entries.clear(); }

private:
    using Entries = std::vector<std::pair<QString, QFuture<T>>>;

    static QString effectiveKey(const QString &key) { return key.isEmpty() ? defaultKey() : key; }

    typename Entries::iterator find(const QString &key)
    {
        auto it = m_entries.begin();
        while (it != m_entries.end() && it->first != key)
            ++it;
        return it;
    }

    int m_capacity;
    Entries m_entries; // oldest first
};

} // namespace vexo
