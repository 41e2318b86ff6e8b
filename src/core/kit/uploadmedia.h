#pragma once
// A file the user picked for upload: where it goes inside the storage bucket and its bytes.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vexo {

struct MediaDimensions
{
    double height = 0;
    double width = 0;
};

struct SelectedFile
{
    QString storagePath; // e.g. "usuarios/1767225600000000.png"
    QByteArray bytes;
    std::optional<MediaDimensions> dimensions;
};

} // namespace vexo
