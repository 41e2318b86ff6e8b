#pragma once
// Links on a Linux desktop: a link can be opened when xdg-mime names a default handler
// for its scheme, and xdg-open opens it. Both run as child processes with the link as a
// plain argument (no shell); a helper that is missing or hangs counts as "cannot".

#include "platform/urllauncher.h"

namespace vexo {

class XdgUrlLauncher : public UrlLauncher
{
public:
    void canLaunch(const QString &link, QObject *context, Answer answer) override;
    void launch(const QString &link, QObject *context, Answer answer) override;

    // How long xdg-mime may take before the answer is "no".
    int queryTimeoutMs = 5000;
};

} // namespace vexo
