#pragma once
// The desktop clipboard for the core's text share, which copies a message there when the
// desktop has no share sheet.

#include "platform/textshare.h"

namespace vexo {

class GuiClipboard : public Clipboard
{
public:
    void copyText(const QString &text) override;
};

} // namespace vexo
