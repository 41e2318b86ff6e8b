#pragma once
// The desktop's image picker: a file dialog for pictures, shown by the window's
// PlatformHost. A desktop offers no camera here, so the camera answers "unavailable", and
// so does the library when no window shows the dialog. A pick asked for while the dialog
// is open for an earlier one picks nothing (Cancelled).

#include "platform/imagepicker.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace vexo {

class DesktopImagePicker : public QObject, public ImagePicker
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Where the dialog opens: the user's pictures folder, or the home folder without one.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)

public:
    static DesktopImagePicker *instance();
    static DesktopImagePicker *create(QQmlEngine *, QJSEngine *);
    // Makes this the platform's one (PlatformServices); the window's host does it.
    Q_INVOKABLE void install();

    void pickImage(MediaSource source, int quality, QObject *context, Done done) override;
    QUrl startFolder() const;

    // The dialog's answers.
    Q_INVOKABLE void picked(const QUrl &file);
    Q_INVOKABLE void cancelled();

signals:
    void pickRequested();

private:
    DesktopImagePicker() = default;
    void answer(PickOutcome outcome, const std::optional<PickedImage> &image);

    QPointer<QObject> m_context;
    Done m_done;
    bool m_pending = false;
};

} // namespace vexo
