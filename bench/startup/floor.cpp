// The smallest Qt Quick Controls window, started the way the app starts its own, with the
// same first-frame report (see firstframereport.h of the app) so the benchmark can compare.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/VexoStartupFloor/FloorWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        static bool reported = false;
        if (!reported) {
            reported = true;
            // The floor's one page is its window: both marks at once.
            std::fputs("vexo-first-frame window\nvexo-first-frame page FloorWindow\n", stdout);
            std::fflush(stdout);
        }
    });
    return app.exec();
}
