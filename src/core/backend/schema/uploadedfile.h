#pragma once
// A file picked or produced in the app (a photo, a generated PDF), with its bytes in
// memory, that can travel as a route parameter.

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

namespace vexo {

class UploadedFile
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QByteArray bytes MEMBER bytes)

public:
    QString name;
    QByteArray bytes;
    std::optional<double> height;
    std::optional<double> width;
    std::optional<QString> blurHash;

    friend bool operator==(const UploadedFile &a, const UploadedFile &b)
    {
        return a.name == b.name && a.bytes == b.bytes && a.height == b.height
            && a.width == b.width && a.blurHash == b.blurHash;
    }
    friend bool operator!=(const UploadedFile &a, const UploadedFile &b) { return !(a == b); }
};

} // namespace vexo
