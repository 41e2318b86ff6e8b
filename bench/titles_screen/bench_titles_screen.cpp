// Opens the titles screen offscreen against a loopback server that answers one customer's
// titles (a body captured from vexo-backend --scale, or 10,000 generated titles shaped
// like the seed's) and measures, per run:
//   answer -> rows   the titles answer arriving at the screen (network reply finished) until
//                    the table's rows are built (JSON decode, records, cell texts);
//   rows -> drawn    from there until the frame showing the first page has been rendered;
// plus the stages of the first step on their own, and the resident memory the screen
// holds with the titles loaded. Prints medians over the runs.
//
// bench_titles_screen [--runs N] [--body file.json]

#include "collectionfixture.h"

#include "backend/schema/recordlist.h"
#include "fonts.h"
#include "pages/lista_titulos_deb_s_u_p_a/listatitulosdebsupamodel.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QtPlugin>
#include <QTest>

#include "kit/network.h"

#include <algorithm>
#include <cstdio>

// Links the Vexo QML module into the binary so the screen's qrc:/qt/qml import path resolves
// without loading a plugin from disk.
Q_IMPORT_QML_PLUGIN(VexoPlugin)

using namespace vexo;

namespace {

// Every row has customer 123, the codcli the screen is opened with below, and a unique I_DUPLIC
// counting up from 100000. F_VALOR cycles over 997 values, so i = 1000 gives 150.25 + 3 = 153.25.
// The body is the compact JSON dump of the array.
QByteArray generatedTitles(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        const int duplic = 100000 + i;
        rows.push_back(Json{{"I_CODCLI", 123}, {"I_CODUSUR", 1}, {"I_DUPLIC", duplic}, {"S_PREST", "1"},
                            {"S_DUPLICPREST", std::to_string(duplic) + "-1"}, {"F_VALOR", 150.25 + i % 997},
                            {"D_DTEMISSAO", "10/06/2026"}, {"D_DTVENC", "10/07/2026"}, {"D_DTVENCORIG", "10/07/2026"},
                            {"I_COBRANCAS", i % 4}, {"I_CODFILIAL", 1}, {"I_NUMTRANSVENDA", 500000 + i},
                            {"S_CODBANCOCM", "001"}, {"S_NOSSONUMBCO", "1234567" + std::to_string(i)},
                            {"S_LINHADIG", "00190000090123456789012345678901234567890123"},
                            {"S_LINHADIGFORMATADA", "00190.00009 01234.567890 12345.678901 2 34567890123456"}});
    }
    return QByteArray::fromStdString(rows.dump());
}

// The second field of /proc/self/statm is the resident page count, taken here as 4 KiB per page:
// 25000 pages read as 100000 KiB. Yields -1 when the file cannot be opened or has fewer than two
// fields.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : -1;
}

// Takes the upper middle for an even count without averaging, so {1, 2, 3, 4} gives 3. An empty
// list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // A platform set by the caller is kept; otherwise the window runs offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Uses the software scene graph, so frames render without a GPU context.
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    ui::registerFonts();

    QCommandLineParser parser;
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs (default 5)."), QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("body"), QStringLiteral("A captured titles answer."), QStringLiteral("file")});
    parser.process(app);
    // toInt yields 0 for text that is not a number, and the clamp turns that, or any value below
    // 1, into one run.
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    QByteArray body;
    if (parser.isSet(QStringLiteral("body"))) {
        QFile file(parser.value(QStringLiteral("body")));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        body = file.readAll();
    } else {
        body = generatedTitles(10000);
    }

    // The scripted backend answers the message template call with one template and the titles call
    // with the body, so the screen's requests never leave the process.
    test::ScriptedBackend backend;
    test::prepareCollector(backend);
    backend.answer(test::ScriptedBackend::kTemplate, 200, R"([{"id":1,"modelo":"Olá [cliente]"}])");
    backend.answer(test::ScriptedBackend::kTitles, 200, body);

    // Stages of the answer's processing, without the window.
    QList<double> decodeMs, recordsMs, cellsMs;
    int titleCount = 0;
    // These stages repeat the screen's processing of the answer outside the window: decode,
    // records, then cell texts. Each stage is timed separately. titleCount comes from the last
    // run.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const Json json = Json::parse(body.toStdString());
        decodeMs.append(t.nsecsElapsed() / 1e6);
        t.restart();
        const auto list = recordsFromJson<FINANCEIROListaTituloDebStruct>(json);
        recordsMs.append(t.nsecsElapsed() / 1e6);
        t.restart();
        const QVariantList rows = ListaTitulosDebSUPAModel::rowsOf(list.records);
        cellsMs.append(t.nsecsElapsed() / 1e6);
        titleCount = int(rows.size());
    }

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.resize(1000, 800);
    // Makes the loaded page fill the 1000 by 800 view, so the first drawn page shows as many rows
    // as that height holds.
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.show();

    // The moment the titles reply finishes on the app's network manager.
    QElapsedTimer clock;
    // The clock starts once. Every timestamp below is in nanoseconds since this point, and each
    // interval is the difference of two of them.
    clock.start();
    qint64 answerAt = -1;
    // Watches the app's shared network manager. Only a reply whose path ends in /rpc/buscardados
    // marks the answer's arrival, and a later such reply overwrites the earlier time.
    QObject::connect(&networkAccessManager(), &QNetworkAccessManager::finished, &app, [&](QNetworkReply *reply) {
        if (reply->request().url().path().endsWith(QLatin1String("/rpc/buscardados")))
            answerAt = clock.nsecsElapsed();
    });

    QList<double> toRowsMs, toDrawnMs, memoryKiB;
    for (int i = 0; i < runs; ++i) {
        const long before = residentKiB();
        answerAt = -1;
        // Set before setSource so the page is created with the customer whose titles the backend
        // serves.
        view.setInitialProperties({{QStringLiteral("codcli"), 123}, {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                                   {QStringLiteral("cnpjcliente"), QStringLiteral("0")}});
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vexo/pages/lista_titulos_deb_s_u_p_a/ListaTitulosDebSUPAWidget.qml")));
        QQuickItem *page = view.rootObject();
        if (!page) {
            std::fprintf(stderr, "the titles screen did not load\n");
            return 1;
        }
        auto *model = page->property("model").value<ListaTitulosDebSUPAModel *>();
        qint64 rowsAt = -1;
        QObject::connect(model, &ListaTitulosDebSUPAModel::titlesChanged, &app, [&] { rowsAt = clock.nsecsElapsed(); });
        // qWaitFor keeps processing events while it waits, which lets the reply and the model
        // update arrive. A run fails after 60 s without titles.
        if (!QTest::qWaitFor([&] { return rowsAt >= 0; }, 60000)) {
            std::fprintf(stderr, "no titles answer\n");
            return 1;
        }
        bool drawn = false;
        // afterRendering can be emitted on the render thread. A direct connection sets the flag
        // there without waiting for the GUI thread.
        const auto frame = QObject::connect(&view, &QQuickWindow::afterRendering, &app, [&] { drawn = true; },
                                            Qt::DirectConnection);
        if (!QTest::qWaitFor([&] { return drawn; }, 60000)) {
            std::fprintf(stderr, "the table was not drawn\n");
            return 1;
        }
        const qint64 drawnAt = clock.nsecsElapsed();
        // Dropped so frames of later runs cannot set this run's flag.
        QObject::disconnect(frame);
        toRowsMs.append((rowsAt - answerAt) / 1e6);
        toDrawnMs.append((drawnAt - rowsAt) / 1e6);
        memoryKiB.append(double(residentKiB() - before));
        // Unloading the page and then processing events for 50 ms lets deferred deletions run
        // before the next run measures memory again.
        view.setSource(QUrl());
        QTest::qWait(50);
    }

    std::printf("titles: %d, body: %.1f MiB, runs: %d\n", titleCount, body.size() / 1048576.0, runs);
    std::printf("answer -> rows built        %8.1f ms (median)\n", median(toRowsMs));
    std::printf("  JSON decode               %8.1f ms\n", median(decodeMs));
    std::printf("  records                   %8.1f ms\n", median(recordsMs));
    std::printf("  cell texts                %8.1f ms\n", median(cellsMs));
    std::printf("rows built -> page drawn    %8.1f ms (median)\n", median(toDrawnMs));
    // This is the sum of the two medians, not a median taken over each run's total.
    std::printf("answer -> first page drawn  %8.1f ms (median)\n", median(toRowsMs) + median(toDrawnMs));
    // The median growth per opening in KiB, shown in MiB.
    std::printf("resident memory held        %8.1f MiB (median growth per opening)\n", median(memoryKiB) / 1024.0);
    return 0;
}
