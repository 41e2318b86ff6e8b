#pragma once
// Opening links in the application the desktop registered for them (WhatsApp for
// "whatsapp:", the browser for "https:"). Implemented per platform; the GUI app may plug
// in its own (QDesktopServices), tests a recording fake.

#include <QObject>
#include <QString>

#include <functional>

namespace vexo {

class UrlLauncher
{
public:
    using Answer = std::function<void(bool)>;

    virtual ~UrlLauncher() = default;

    // Whether some installed application handles `link`. Answers exactly once, later, on
    // the calling thread; not at all once `context` is gone.
    virtual void canLaunch(const QString &link, QObject *context, Answer answer) = 0;
    // Hands `link` to its application; answers whether that was started.
    virtual void launch(const QString &link, QObject *context, Answer answer) = 0;
};

// The scheme of `link` ("whatsapp", "https"), lower case; empty when it has no valid one
// (which also keeps a link from passing for a command-line option).
QString linkScheme(const QString &link);

} // namespace vexo
