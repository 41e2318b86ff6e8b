// Runs the QML test cases in qml/ against the statically linked module "Vexo". The setup
// points the gateway at a scripted server and hands the tests PDF bytes made here:
// `fixtures.twoPagePdf` (a readable two-page document), `fixtures.notPdf`, and
// `fixtures.reportFile` (the two pages as the file a report answer becomes). Files shared
// go to a recording share sheet whose requests `sharedFiles.log()` lists.
#include "fonts.h"
#include "scriptedhttpserver.h"

#include "app/settings.h"
#include "backend/schema/uploadedfile.h"
#include "platform/platformservices.h"
#include "platform/recordingplatform.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(VexoPlugin)

namespace {

QByteArray twoPagePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Página 1"));
    writer.newPage();
    painter.drawText(100, 100, QStringLiteral("Página 2"));
    painter.end();
    return buffer.data();
}

// The recording share sheet, readable from QML.
class SharedFiles : public QObject
{
    Q_OBJECT

public:
    std::shared_ptr<vexo::RecordingFileShare> share = std::make_shared<vexo::RecordingFileShare>();

    Q_INVOKABLE QStringList log() const { return share->log; }
};

} // namespace

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        vexo::ui::registerFonts();
        m_server = std::make_unique<ScriptedHttpServer>();
        m_server->route("/gateway/", 200, "application/json",
                        R"({"data":[{"DATA":"01/12","CODNOME":"1 - ANA","QTDETITULOS":2,"VALOR":1250.0},)"
                        R"({"DATA":"02/12","CODNOME":"2 - BETO","VALOR":10},)"
                        R"({"DATA":"03/12"},{"DATA":"04/12"},{"DATA":"05/12"},{"DATA":"06/12"}]})");
        vexo::AppSettings settings = vexo::AppSettings::current();
        settings.gatewayBaseUrl = m_server->baseUrl() + QStringLiteral("/gateway/");
        vexo::AppSettings::setCurrent(settings);
        vexo::PlatformServices::instance().setFileShare(m_sharedFiles.share);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        const QByteArray pdf = twoPagePdf();
        engine->rootContext()->setContextProperty(
            QStringLiteral("fixtures"),
            QVariantMap{{QStringLiteral("twoPagePdf"), pdf},
                        {QStringLiteral("notPdf"), QByteArrayLiteral("Conteúdo padrão do PDF")},
                        {QStringLiteral("reportFile"),
                         QVariant::fromValue(vexo::UploadedFile{QStringLiteral("1765900000000.pdf"), pdf})}});
        engine->rootContext()->setContextProperty(QStringLiteral("sharedFiles"), &m_sharedFiles);
    }

private:
    std::unique_ptr<ScriptedHttpServer> m_server;
    SharedFiles m_sharedFiles;
};

QUICK_TEST_MAIN_WITH_SETUP(ui_pages_reports, Setup)

#include "tst_ui_pages_reports.moc"
