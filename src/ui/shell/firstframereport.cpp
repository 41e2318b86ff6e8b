/*
 * Hooks frame swaps to print one-time start-up markers: the window line on the first swap, the
 * page line on the first swap with a page type.
 */
#include "shell/firstframereport.h"

#include <QQuickWindow>

#include <cstdio>

namespace vexo {

void reportFirstFrames(QQuickWindow *window)
{
    if (!window)
        return;
    auto marked = std::make_shared<int>(0); // 0 nothing, 1 window, 2 page
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, marked] {
        if (*marked == 0) {
            std::fputs("vexo-first-frame window\n", stdout);
            *marked = 1;
        }
        const QString page = window->property("currentPageType").toString();
        // Both markers can print on the same swap when a page is already shown.
        if (*marked == 1 && !page.isEmpty()) {
            std::printf("vexo-first-frame page %s\n", qUtf8Printable(page));
            *marked = 2;
        }
        std::fflush(stdout);
    });
}

} // namespace vexo
