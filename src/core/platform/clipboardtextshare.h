#pragma once
// The desktop's text share: there is no share sheet, so the text goes to the clipboard.

#include "platform/textshare.h"

#include <functional>

namespace vexo {

class ClipboardTextShare : public TextShare
{
public:
    // `clipboard` is asked for at each share, since the GUI installs it after start-up.
    explicit ClipboardTextShare(std::function<Clipboard *()> clipboard);

    void shareText(const QString &text, QObject *context, Done done) override;

private:
    std::function<Clipboard *()> m_clipboard;
};

} // namespace vexo
