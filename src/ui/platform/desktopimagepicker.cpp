/*
 * Implements ImagePicker on the desktop as a single pending request answered by a QML file dialog.
 * pickImage stores the context and callback and emits pickRequested; the dialog's picked or
 * cancelled then resolves the request through answer. Camera requests, requests with nothing
 * connected to pickRequested, and requests made while a pick is pending are answered on a later
 * event-loop turn and leave the pending pick alone. The quality argument is ignored.
 */
#include "desktopimagepicker.h"

#include "platform/platformservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTimer>

namespace vexo {

DesktopImagePicker *DesktopImagePicker::instance()
{
    static DesktopImagePicker *picker = new DesktopImagePicker;
    return picker;
}

DesktopImagePicker *DesktopImagePicker::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void DesktopImagePicker::install()
{
    // A process-wide object: the services must not delete it.
    PlatformServices::instance().setImagePicker(std::shared_ptr<ImagePicker>(this, [](ImagePicker *) {}));
}

void DesktopImagePicker::pickImage(MediaSource source, int, QObject *context, Done done)
{
    const bool dialogAvailable = isSignalConnected(QMetaMethod::fromSignal(&DesktopImagePicker::pickRequested));
    // A connection to pickRequested is taken to mean a dialog can be shown.
    if (source == MediaSource::camera || !dialogAvailable || m_pending) {
        // The dialog already open for an earlier pick answers that one; this one picks nothing.
        const PickOutcome outcome = m_pending && source != MediaSource::camera && dialogAvailable
                                        ? PickOutcome::Cancelled
                                        : PickOutcome::SourceUnavailable;
        QTimer::singleShot(0, context, [done = std::move(done), outcome] {
            if (done)
                done(outcome, std::nullopt);
        });
        return;
    }
    m_pending = true;
    // Held as a QPointer, so answer skips the callback when the requester has been destroyed.
    m_context = context;
    m_done = std::move(done);
    emit pickRequested();
}

QUrl DesktopImagePicker::startFolder() const
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QUrl::fromLocalFile(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
}

void DesktopImagePicker::picked(const QUrl &url)
{
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
    QFile file(path);
    // An unreadable file answers Cancelled, not SourceUnavailable.
    if (!file.open(QIODevice::ReadOnly)) {
        answer(PickOutcome::Cancelled, std::nullopt);
        return;
    }
    // The whole file is read into memory, and the name is the path's last segment.
    answer(PickOutcome::Picked, PickedImage{QFileInfo(path).fileName(), file.readAll()});
}

void DesktopImagePicker::cancelled()
{
    answer(PickOutcome::Cancelled, std::nullopt);
}

void DesktopImagePicker::answer(PickOutcome outcome, const std::optional<PickedImage> &image)
{
    // An answer with nothing pending is ignored, so done is called at most once per pick.
    if (!m_pending)
        return;
    m_pending = false;
    // m_pending and m_done are cleared before done runs, so a pickImage called from inside done
    // starts a new pick.
    Done done = std::exchange(m_done, {});
    if (m_context && done)
        done(outcome, image);
}

} // namespace vexo
