/*
 * Builds storage paths for picked files, checks their media type by extension against an allowed
 * list, and shows the upload snack bars. Validation and messages both go through UserMessages and
 * hide the current snack bar first, so the new one replaces it rather than queueing behind it.
 */
#include "kit/uploadroutines.h"

#include "app/usermessages.h"

#include <QMimeDatabase>

namespace vexo {

QString removeTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

QString getStoragePath(const QString &folder, const QString &fileName, bool isVideo,
                       qint64 timestampMicros)
{
    // lastIndexOf gives -1 when there is no dot, so mid(0) keeps the whole name; e.g. folder
    // "fotos/", "a.PNG", timestamp 42 gives "fotos/42.PNG".
    const QString extension = isVideo ? QStringLiteral("mp4")
                                      : fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1);
    return removeTrailingSlash(folder) + QLatin1Char('/') + QString::number(timestampMicros)
         + QLatin1Char('.') + extension;
}

QString mediaTypeForPath(const QString &path)
{
    // Matches by extension only, so the file's bytes are never read and the path need not exist.
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
}

bool validateFileFormat(const QString &storagePath)
{
    static const QStringList allowed = {
        QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("video/mp4"),
        QStringLiteral("image/gif")};
    if (allowed.contains(mediaTypeForPath(storagePath)))
        return true;
    UserMessages::instance().hideCurrentSnackBar();
    UserMessages::instance().showSnackBar(QStringLiteral("Formato de arquivo inválido"));
    return false;
}

void showUploadMessage(const QString &message, bool showLoading)
{
    constexpr int oneDayMs = 86'400'000;
    UserMessages::instance().hideCurrentSnackBar();
    if (showLoading)
        UserMessages::instance().showProgressSnackBar(message, oneDayMs);
    else
        UserMessages::instance().showSnackBar(message, 4000);
}

} // namespace vexo
