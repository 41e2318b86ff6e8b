#pragma once
// The app's small key-value store on the user's machine: typed text, integer and boolean
// values in a JSON file. JSON keeps each value's type, so a value of the wrong type is
// seen at load and ignored. Writes are coalesced: a burst of changes becomes one atomic
// file replacement (QSaveFile) on the next turn of the event loop, and a failed write only
// leaves a line in the log. Never holds secrets (those go to the credential store).

#include "kit/json.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace vexo {

class PreferencesStore : public QObject
{
    Q_OBJECT

public:
    explicit PreferencesStore(const QString &filePath, QObject *parent = nullptr);
    ~PreferencesStore() override;

    // <user config folder>/vexo-vivor/preferences.json
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }

    // Reads the file. A missing file is an empty store; an unreadable or malformed one is
    // moved aside (".corrupt") so nothing is lost, and the store starts empty.
    void load();

    bool contains(const QString &key) const;
    // The value under `key` when present and of that type; absent otherwise.
    std::optional<QString> text(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;

    void setText(const QString &key, const QString &value);
    void setInteger(const QString &key, qint64 value);
    void setBoolean(const QString &key, bool value);
    void remove(const QString &key);

    // Writes pending changes now (also done on application quit and destruction).
    void flush();

signals:
    // After each write attempt; `ok` false when the file could not be replaced.
    void written(bool ok);

private:
    void set(const QString &key, Json value);
    const Json *find(const QString &key) const;

    QString m_filePath;
    Json m_values = Json::object();
    QTimer m_writeTimer;
    bool m_dirty = false;
};

} // namespace vexo
