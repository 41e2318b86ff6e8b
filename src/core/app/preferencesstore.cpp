/*
 * Keeps the preferences as one JSON object in memory and writes it back through a zero-interval
 * single-shot timer. Each set() or remove() only marks the store dirty and restarts the timer, so
 * all changes made in one event-loop turn end in a single flush(). load() must run first for reads
 * to see the file. flush() also runs at quit and in the destructor, and does nothing when no
 * change is pending.
 */
#include "app/preferencesstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcPrefs, "vexo.preferences")

namespace vexo {

PreferencesStore::PreferencesStore(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath)
{
    m_writeTimer.setSingleShot(true);
    // Interval 0 fires once control returns to the event loop; restarting it on each change keeps
    // just one write pending.
    m_writeTimer.setInterval(0);
    connect(&m_writeTimer, &QTimer::timeout, this, &PreferencesStore::flush);
    // Without an application object, writes happen only through the timer, an explicit flush() or
    // the destructor.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &PreferencesStore::flush);
}

PreferencesStore::~PreferencesStore()
{
    flush();
}

QString PreferencesStore::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("vexo-vivor/preferences.json"));
}

void PreferencesStore::load()
{
    m_values = Json::object();
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (file.open(QIODevice::ReadOnly)) {
        // Parsing with exceptions off; anything but a JSON object, including an array or a parse
        // failure, falls through to the move-aside path.
        Json parsed = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (parsed.is_object()) {
            m_values = std::move(parsed);
            return;
        }
        // Closed so the file is not held open while it is renamed below.
        file.close();
    }
    const QString aside = m_filePath + QStringLiteral(".corrupt");
    // Any older .corrupt copy is removed first because QFile::rename does not overwrite an
    // existing target.
    QFile::remove(aside);
    const bool moved = QFile::rename(m_filePath, aside);
    qCWarning(lcPrefs).noquote() << "preferences file" << m_filePath
                                 << "is unreadable; starting from defaults"
                                 << (moved ? "(kept as " + aside + ")" : QString());
}

const Json *PreferencesStore::find(const QString &key) const
{
    const auto it = m_values.find(key.toStdString());
    return it == m_values.end() ? nullptr : &*it;
}

bool PreferencesStore::contains(const QString &key) const
{
    return find(key) != nullptr;
}

std::optional<QString> PreferencesStore::text(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get_ref<const std::string &>());
}

std::optional<qint64> PreferencesStore::integer(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_number_integer())
        return std::nullopt;
    // An unsigned value above INT64_MAX cannot fit a qint64, so it reads as absent instead of
    // wrapping to a negative number.
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(INT64_MAX))
        return std::nullopt;
    return value->get<qint64>();
}

std::optional<bool> PreferencesStore::boolean(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

void PreferencesStore::set(const QString &key, Json value)
{
    m_values[key.toStdString()] = std::move(value);
    m_dirty = true;
    m_writeTimer.start();
}

void PreferencesStore::setText(const QString &key, const QString &value)
{
    set(key, value.toStdString());
}

void PreferencesStore::setInteger(const QString &key, qint64 value)
{
    set(key, value);
}

void PreferencesStore::setBoolean(const QString &key, bool value)
{
    set(key, value);
}

void PreferencesStore::remove(const QString &key)
{
    // erase returns how many entries it removed, so removing a missing key schedules no write.
    if (m_values.erase(key.toStdString()) == 0)
        return;
    m_dirty = true;
    m_writeTimer.start();
}

void PreferencesStore::flush()
{
    m_writeTimer.stop();
    if (!m_dirty)
        return;
    // Cleared before the write, so a failed write is not retried until another change marks the
    // store dirty again.
    m_dirty = false;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        // Written with two-space indentation; QSaveFile writes to a temporary file, and commit()
        // replaces the target only if every step succeeded.
        const std::string text = m_values.dump(2);
        file.write(text.data(), qint64(text.size()));
        ok = file.commit();
    }
    if (!ok)
        qCWarning(lcPrefs).noquote() << "could not write the preferences file" << m_filePath
                                     << ":" << file.errorString();
    emit written(ok);
}

} // namespace vexo
