/*
 * Copies text to the application's clipboard; does nothing when none is available.
 */
#include "shell/guiclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vexo {

void GuiClipboard::copyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace vexo
