/*
 * Checks URL-supplied bucket ids and object names and joins them under a storage root.
 * objectFilePath runs both checks, then cleans the joined path and rejects any result that does
 * not begin with root/bucket/.
 */
#include "storage/objectpath.h"

#include <QDir>
#include <QRegularExpression>

namespace vexo::backend {

bool isValidBucketId(const QString &bucket)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_.-]{1,63}$"));
    return shape.match(bucket).hasMatch() && bucket != QLatin1String(".") && bucket != QLatin1String("..");
}

bool isValidObjectName(const QString &name)
{
    // The length limit counts UTF-8 bytes, not characters.
    if (name.isEmpty() || name.toUtf8().size() > 1024 || name.startsWith(QLatin1Char('/')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\'))
            return false;
    }
    for (const QString &segment : name.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    }
    return true;
}

std::optional<QString> objectFilePath(const QString &root, const QString &bucket, const QString &name)
{
    if (!isValidBucketId(bucket) || !isValidObjectName(name))
        return std::nullopt;
    const QString base = QDir::cleanPath(root);
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + bucket + QLatin1Char('/') + name);
    // cleanPath turns root "/data/storage/" into "/data/storage", so the result must begin with
    // "/data/storage/<bucket>/" to pass.
    if (!path.startsWith(base + QLatin1Char('/') + bucket + QLatin1Char('/')))
        return std::nullopt;
    return path;
}

} // namespace vexo::backend
