#pragma once
// The desktop's share sheet for files. There is no system share sheet, so the window shows
// its own (PlatformHost): save a copy where the user chooses, open the file with the
// default application for its type, or put the file on the clipboard. The file counts as
// shared once the sheet shows; without a sheet on screen sharing fails.

#include "platform/fileshare.h"

#include <QObject>
#include <QUrl>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace vexo {

class DesktopFileShare : public QObject, public FileShare
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DesktopFileShare *instance();
    static DesktopFileShare *create(QQmlEngine *, QJSEngine *);
    // Makes this the platform's one (PlatformServices); the window's host does it.
    Q_INVOKABLE void install();

    void shareFile(const QString &path, const QString &mimeType, QObject *context, Done done) override;

    // The sheet's actions. Each answers whether it worked and, when not, says why in a
    // snack bar.
    Q_INVOKABLE bool saveCopy(const QString &path, const QUrl &target);
    // Where "save a copy" proposes to put the file: the user's documents folder (or home)
    // under the file's own name.
    Q_INVOKABLE QUrl suggestedCopy(const QString &path) const;
    Q_INVOKABLE bool openWithDefaultApp(const QString &path);
    Q_INVOKABLE bool copyToClipboard(const QString &path, const QString &mimeType);

signals:
    // The sheet shows for `path` (its file name ends the path).
    void shareRequested(const QString &path, const QString &mimeType);

private:
    DesktopFileShare() = default;
};

} // namespace vexo
