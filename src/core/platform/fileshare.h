#pragma once
// Handing a written file to the user's share sheet. A desktop has no system share sheet, so
// the GUI installs its own (save a copy, open with the default application, copy the file);
// without a GUI nothing can take the file and sharing fails.

#include <QObject>
#include <QString>

#include <functional>

namespace vexo {

class FileShare
{
public:
    // An empty error text: the sheet has taken the file.
    using Done = std::function<void(const QString &error)>;

    virtual ~FileShare() = default;

    // Answers exactly once, later, on the calling thread; not at all once `context` is gone.
    virtual void shareFile(const QString &path, const QString &mimeType, QObject *context,
                           Done done) = 0;
};

} // namespace vexo
