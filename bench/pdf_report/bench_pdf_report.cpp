// bench_pdf_report <file with the report server's Base64 answer> [runs]
//
// For each run, in a fresh offscreen window the size of the app's: decode the answer (base64ToUploadedFile), hand
// the bytes to an AppPdfViewer as the PDF page does, and stop the clock when the first page
// has been rendered and drawn. Prints the phases per run and the process's peak resident
// memory at the end.
#include "fonts.h"
#include "kit/base64touploadedfile.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(VexoPlugin)

namespace {

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QQuickItem *firstPage(QQuickItem *viewer)
{
    auto *pages = viewer->property("pageList").value<QQuickItem *>();
    QQuickItem *first = nullptr;
    if (pages)
        QMetaObject::invokeMethod(pages, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
    return first && !first->childItems().isEmpty() ? first->childItems().first() : nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: bench_pdf_report <base64 answer file> [runs]");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        qCritical("cannot read %s", argv[1]);
        return 2;
    }
    const QString answer = QString::fromLatin1(input.readAll());
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    vexo::ui::registerFonts();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Vexo\nAppPdfViewer { width: 1272; height: 700 }", QUrl());
    long rssBefore = 0;

    for (int run = 0; run < runs; ++run) {
        QQuickWindow window;
        window.resize(1280, 800); // the app's window
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            qCritical("the window was never shown");
            return 1;
        }
        auto *viewer = qobject_cast<QQuickItem *>(component.create());
        if (!viewer) {
            qCritical() << component.errorString();
            return 1;
        }
        viewer->setParentItem(window.contentItem());
        if (run == 0)
            rssBefore = peakRssKb();

        // Waits in an event loop of its own, looking every millisecond, so the figures are
        // not rounded to a polling step.
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(1);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        bool drawn = false;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            QQuickItem *page = firstPage(viewer);
            if (page && page->property("rendered").toBool()) {
                poll.stop();
                drawn = true;
                window.update(); // the clock stops with the frame that shows the page
            }
        });
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
            if (drawn)
                loop.quit();
        });

        QElapsedTimer clock;
        clock.start();
        const vexo::UploadedFile file = vexo::base64ToUploadedFile(answer);
        const qint64 decodedMs = clock.elapsed();
        viewer->setProperty("fileBytes", file.bytes);
        poll.start();
        loop.exec();
        const qint64 firstPageMs = clock.elapsed();
        const bool shown = drawn;
        auto *document = viewer->property("document").value<QObject *>();
        printf("run %d: answer %lld KiB, PDF %lld KiB, %d pages; decoded %lld ms; first page drawn %lld ms%s\n",
               run + 1, qint64(answer.size() / 1024), qint64(file.bytes.size() / 1024),
               document ? document->property("pageCount").toInt() : 0, decodedMs, firstPageMs,
               shown ? "" : " (TIMED OUT)");
        delete viewer;
    }
    printf("peak resident memory: %ld MiB (%ld MiB with the empty viewer on screen)\n", peakRssKb() / 1024, rssBefore / 1024);
    return 0;
}
