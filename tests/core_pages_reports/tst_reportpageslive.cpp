// The report and profile models on the real clients against the local backend: the
// collections per user and the debtors report from the ERP gateway and report server; a
// picked PNG stored in the bucket, written to the user's row and read back through the
// profile view; sign-out ending the session on the sign-in page.

#include "testsession.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "backend/schema/uploadedfile.h"
#include "kit/network.h"
#include "pages/lista_clientes_deb_por_r_c_a/listaclientesdebporrcamodel.h"
#include "pages/lista_cobranca_por_usuario/listacobrancaporusuariomodel.h"
#include "pages/profile_usuario/profileusuariomodel.h"
#include "platform/platformservices.h"
#include "platform/recordingplatform.h"
#include "shell/navigation.h"

#include <QNetworkReply>
#include <QtTest>

using namespace vexo;
using namespace vexo::test;

namespace {

// Decoded once at start-up. The test compares the bytes after the upload and download round trip.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

// GETs the URL through the shared network manager and waits up to 15 s. It returns an empty array
// on timeout or on a network error, so a comparison with the expected bytes fails instead of
// hanging.
QByteArray download(const QString &url)
{
    QNetworkReply *reply = networkAccessManager().get(QNetworkRequest(QUrl(url)));
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000);
    const QByteArray body = finished && reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

} // namespace

class TstReportPagesLive : public QObject
{
    Q_OBJECT

private slots:
    // Skips every test in the class when no backend connection can be made.
    void initTestCase()
    {
        if (!connectBackend())
            QSKIP("no usable backend configured (run through scripts/test)");
    }

    // Signs out and resets the app state before each test, so a session or a company choice never
    // carries over.
    void init()
    {
        signOut();
        resetAppState();
    }

    void cleanup() { PlatformServices::instance().resetToDefaults(); }

    // Each test signs in a fresh unique user. The route name selects the gateway data. The checks
    // show that the first row has a date containing '/' and a real user instead of the "0"
    // placeholder.
    void collectionsPerUserFromTheGateway()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("relcob"))));
        AppState::instance().setROTAAPI(QStringLiteral("mineiro"));
        ListaCobrancaPorUsuarioModel model;
        QVERIFY(await(model.load()));
        QVERIFY(!model.rows().isEmpty());
        const QVariantMap first = model.rows().first().toMap();
        QVERIFY2(first.value("data").toString().contains(QLatin1Char('/')), qPrintable(first.value("data").toString()));
        QVERIFY(first.value("usuario").toString() != QLatin1String("0"));
    }

    void debtorsReportOpensThePdfPage()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("relrca"))));
        // The company is set both on the user's row and in AppState, because the report data is
        // scoped to the company's users.
        setUsuariosRow(currentUserUid(), {{"empresa", 2}}); // the company's data is its users'
        AppState::instance().setEmpresa(2);
        AppState::instance().setROTAAPI(QStringLiteral("mineiro"));
        TestRouter nav;
        nav.router().pushNamed(QStringLiteral("ListaClientesDebPorRCA"));
        MessageRecorder messages;

        ListaClientesDebPorRCAModel model;
        QVERIFY(await(model.loadVendedores()));
        QVERIFY(model.vendedorCodes().contains(1));
        model.pick(1);
        // The flow must end with one "OK" snack bar and a PDF page on top whose bytes start with
        // the PDF signature.
        QVERIFY(await(model.gerarRelatorio()));

        QCOMPARE(messages.snackBars(), QStringList{QStringLiteral("OK")});
        const RouteEntry top = nav.router().current();
        QCOMPARE(top.name, QStringLiteral("pdfpage"));
        const UploadedFile pdf = nav.router().pageParameters(top).value("pdf").value<UploadedFile>();
        QVERIFY(pdf.bytes.startsWith("%PDF-"));
    }

    // The picker returns kPng named foto.png. Before the upload the profile has no photo.
    // Afterwards the stored URL lies under /usuarios/, ends in .png, becomes the profile's photo
    // URL and downloads back to exactly the same bytes.
    void uploadedPhotoShowsInTheProfile()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("perfil"))));
        setUsuariosRow(currentUserUid(), {{"empresa", 1}, {"codusur", 1}});
        auto picker = std::make_shared<RecordingImagePicker>();
        picker->image = {QStringLiteral("foto.png"), kPng};
        PlatformServices::instance().setImagePicker(picker);

        ProfileUsuarioModel model;
        QVERIFY(await(model.refreshRow()));
        QVERIFY(model.profileRow());
        // The name is the ERP user's, as the view reports it.
        QVERIFY2(model.identityLine().startsWith(QStringLiteral("1-")) && model.identityLine().size() > 3,
                 qPrintable(model.identityLine()));
        QVERIFY(model.photoUrl().isEmpty());

        QVERIFY(await(model.uploadPhoto(int(MediaSource::photoGallery))));
        QVERIFY(model.uploadedFileUrl().contains(QStringLiteral("/usuarios/")));
        QVERIFY2(model.uploadedFileUrl().endsWith(QStringLiteral(".png")), qPrintable(model.uploadedFileUrl()));
        QCOMPARE(model.photoUrl(), model.uploadedFileUrl());
        QCOMPARE(download(model.photoUrl()), kPng);
    }

    // Sign-out must leave Login as the only page in the stack and must keep the company value at
    // 1.
    void signOutEndsTheSessionOnTheSignInPage()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("perfilsair"))));
        AppState::instance().setEmpresa(1);
        TestRouter nav;
        nav.router().pushNamed(QStringLiteral("ProfileUsuario"));
        ProfileUsuarioModel model;
        QVERIFY(await(model.signOut()));
        QVERIFY(!loggedIn());
        QCOMPARE(nav.names(), QStringList{QStringLiteral("Login")});
        QCOMPARE(AppState::instance().empresa(), qint64(1));
    }
};

QTEST_GUILESS_MAIN(TstReportPagesLive)
#include "tst_reportpageslive.moc"
