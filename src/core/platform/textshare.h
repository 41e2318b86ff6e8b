#pragma once
// Sharing a plain text with another application (the share sheet). A desktop without a
// share sheet copies the text to the clipboard instead, and says so, so the caller can
// tell the user to paste it.

#include <QObject>
#include <QString>

#include <functional>

namespace vexo {

enum class ShareOutcome {
    Shared,            // a share sheet took the text
    CopiedToClipboard, // no share sheet: the text is on the clipboard
    Failed,            // neither was possible
};

class TextShare
{
public:
    using Done = std::function<void(ShareOutcome)>;

    virtual ~TextShare() = default;

    // Answers exactly once, later, on the calling thread; not at all once `context` is gone.
    virtual void shareText(const QString &text, QObject *context, Done done) = 0;
};

// The clipboard belongs to the GUI; the app installs one (PlatformServices).
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void copyText(const QString &text) = 0;
};

} // namespace vexo
