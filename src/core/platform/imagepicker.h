#pragma once
// Asking the user for one picture, from the picture library or from a camera. A desktop
// usually has no camera to offer; the picker then says so instead of picking.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vexo {

enum class MediaSource { photoGallery, videoGallery, camera };

struct PickedImage
{
    QString fileName; // the picked file's own name, e.g. "photo.png"
    QByteArray bytes;
};

enum class PickOutcome {
    Picked,
    Cancelled,         // the user chose nothing
    SourceUnavailable, // no camera (or library) on this machine
};

class ImagePicker
{
public:
    using Done = std::function<void(PickOutcome, const std::optional<PickedImage> &)>;

    virtual ~ImagePicker() = default;

    // `quality` (0-100) is a hint for pickers that re-encode. Answers exactly once, later,
    // on the calling thread; not at all once `context` is gone.
    virtual void pickImage(MediaSource source, int quality, QObject *context, Done done) = 0;
};

} // namespace vexo
