/*
 * Implements FileShare on the desktop by handing each share to a QML sheet. shareFile emits
 * shareRequested only when something is connected to it. The sheet then calls saveCopy,
 * suggestedCopy, openWithDefaultApp or copyToClipboard. The object is a single process-wide
 * instance that is never deleted: QML gets it under C++ ownership, and PlatformServices gets it
 * through a shared_ptr whose deleter does nothing. The actions report failures through
 * UserMessages snack bars.
 */
#include "desktopfileshare.h"

#include "app/usermessages.h"
#include "platform/platformservices.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>
#include <QQmlEngine>
#include <QTimer>

namespace vexo {

DesktopFileShare *DesktopFileShare::instance()
{
    // Created on first use and never deleted, so the pointer handed to QML and to the services
    // stays valid for the life of the process.
    static DesktopFileShare *share = new DesktopFileShare;
    return share;
}

DesktopFileShare *DesktopFileShare::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the QML engine from deleting the singleton when it lets go of it.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void DesktopFileShare::install()
{
    // A process-wide object: the services must not delete it.
    PlatformServices::instance().setFileShare(std::shared_ptr<FileShare>(this, [](FileShare *) {}));
}

void DesktopFileShare::shareFile(const QString &path, const QString &mimeType, QObject *context, Done done)
{
    // A connection to shareRequested is taken to mean the sheet is on screen.
    const bool sheetShown = isSignalConnected(QMetaMethod::fromSignal(&DesktopFileShare::shareRequested));
    if (sheetShown)
        emit shareRequested(path, mimeType);
    // done runs on a later event-loop turn, never from inside shareFile, and is dropped if context
    // is destroyed first; an empty string means success.
    QTimer::singleShot(0, context, [done = std::move(done), sheetShown] {
        if (done)
            done(sheetShown ? QString() : QStringLiteral("no share sheet on screen"));
    });
}

bool DesktopFileShare::saveCopy(const QString &path, const QUrl &target)
{
    // A URL that is not a local file is used in its string form.
    const QString targetPath = target.isLocalFile() ? target.toLocalFile() : target.toString();
    // Saving onto the shared file itself keeps it as it is (removing it first would lose it).
    if (QFileInfo(targetPath).canonicalFilePath() == QFileInfo(path).canonicalFilePath() && QFile::exists(path))
        return true;
    // An existing target is removed first because QFile::copy does not overwrite.
    if (QFile::exists(targetPath))
        QFile::remove(targetPath);
    if (QFile::copy(path, targetPath))
        return true;
    UserMessages::instance().showSnackBar(QStringLiteral("Não foi possível salvar a cópia em ") + targetPath);
    return false;
}

QUrl DesktopFileShare::suggestedCopy(const QString &path) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is empty or not a directory.
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(QFileInfo(path).fileName()));
}

bool DesktopFileShare::openWithDefaultApp(const QString &path)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    UserMessages::instance().showSnackBar(QStringLiteral("Nenhum aplicativo abre este arquivo"));
    return false;
}

bool DesktopFileShare::copyToClipboard(const QString &path, const QString &mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        UserMessages::instance().showSnackBar(QStringLiteral("Não foi possível ler o arquivo"));
        return false;
    }
    auto *data = new QMimeData;
    const QUrl url = QUrl::fromLocalFile(path);
    // The file goes on the clipboard in three forms: as a URL, as a copied-files entry and as its
    // raw bytes under mimeType.
    data->setUrls({url});
    // File managers paste a copied file from this list.
    data->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
    // The whole file is read into memory.
    data->setData(mimeType, file.readAll());
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
    UserMessages::instance().showSnackBar(QStringLiteral("Arquivo copiado"));
    return true;
}

} // namespace vexo
