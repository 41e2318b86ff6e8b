#pragma once
// Start-up report: prints "vexo-first-frame window" on stdout when the window's first
// frame is on screen and "vexo-first-frame page <type>" for the first frame that shows a
// page ("LoginWidget" on a fresh start). The start-up benchmark and the start-up tests
// read these lines; the app prints nothing unless VEXO_REPORT_FIRST_FRAME is set.

class QQuickWindow;

namespace vexo {

// `window` must have a `currentPageType` property (MyApp.qml has).
void reportFirstFrames(QQuickWindow *window);

} // namespace vexo
