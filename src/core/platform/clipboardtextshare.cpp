/*
 * Copies the text to whatever clipboard the provider returns at the moment of the call and reports
 * CopiedToClipboard, or Failed when there is none.
 */
#include "platform/clipboardtextshare.h"

#include <QPointer>
#include <QTimer>

namespace vexo {

ClipboardTextShare::ClipboardTextShare(std::function<Clipboard *()> clipboard)
    : m_clipboard(std::move(clipboard))
{
}

void ClipboardTextShare::shareText(const QString &text, QObject *context, Done done)
{
    Clipboard *clipboard = m_clipboard ? m_clipboard() : nullptr;
    if (clipboard)
        clipboard->copyText(text);
    const ShareOutcome outcome = clipboard ? ShareOutcome::CopiedToClipboard : ShareOutcome::Failed;
    // The copy is already done, but the answer is queued through the event loop so it still
    // arrives after shareText returns.
    QTimer::singleShot(0, context, [done = std::move(done), outcome] {
        if (done)
            done(outcome);
    });
}

} // namespace vexo
