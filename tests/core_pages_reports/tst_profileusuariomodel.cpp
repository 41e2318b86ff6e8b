// The profile page's model: identity lines from the profile row, every branch of the photo
// upload, and sign-out. The remote side is a scripted ProfileBackend that records each call.

#include "app/appstate.h"
#include "app/usermessages.h"
#include "backend/supabase/backenderror.h"
#include "kit/nav/approuter.h"
#include "kit/nav/appstatenotifier.h"
#include "pages/profile_usuario/profileusuariomodel.h"
#include "platform/platformservices.h"
#include "platform/recordingplatform.h"
#include "shell/navigation.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace vexo;

namespace {

// Answers like the backend, later, and logs each call: "fetch", "upload <paths>",
// "save <url>", "signOut". A saved photo address shows in the next fetched row.
struct ScriptedBackend
{
    // One entry per call, in call order. The tests compare this log to check the order fetch,
    // upload, save.
    QStringList log;
    // A JSON null makes fetch return no rows. save writes the new photo address into this row.
    Json row = Json::object();                // the profile row; null for none
    std::optional<QStringList> uploadAnswer;   // none: the upload fails
    std::function<QStringList(const QList<SelectedFile> &)> urlsFor = [](const QList<SelectedFile> &files) {
        QStringList urls;
        for (const SelectedFile &file : files)
            urls << QStringLiteral("http://storage/") + file.storagePath;
        return urls;
    };
    bool uploadFails = false;

    // The four callables answer fetch, upload, save of a URL, and sign-out, in that order. Each
    // captures this, so it reads the live fields of the fixture member. The member keeps its
    // address when init reassigns it.
    ProfileBackend backend()
    {
        return {
            [this] {
                log << QStringLiteral("fetch");
                QList<ViewHostapiRow> rows;
                // No row gives an empty list, not a row built from null.
                if (!row.is_null())
                    rows << ViewHostapiRow(row);
                return later(rows);
            },
            [this](const QList<SelectedFile> &files) {
                QStringList paths;
                for (const SelectedFile &file : files)
                    paths << file.storagePath;
                log << QStringLiteral("upload ") + paths.join(QLatin1Char(','));
                // The failure is a future that is already finished and holds a BackendError
                // (Storage, 409). Unlike the other answers, it is not delayed through later().
                if (uploadFails) {
                    QPromise<QStringList> failed;
                    failed.start();
                    failed.setException(std::make_exception_ptr(BackendError(
                        BackendError::Kind::Storage, 409, QStringLiteral("409"), QStringLiteral("exists"))));
                    failed.finish();
                    return failed.future();
                }
                return later(urlsFor(files));
            },
            [this](const QString &url) {
                log << QStringLiteral("save ") + url;
                // Only an object row takes the saved address, so the next fetch reports it. A null
                // row stays null.
                if (row.is_object())
                    row["urlimgperfil"] = url.toStdString(); // what the view then reports
                // then() turns the delayed bool into the QFuture<void> that save and sign-out
                // return.
                return later(true).then([](bool) {});
            },
            [this] {
                log << QStringLiteral("signOut");
                return later(true).then([](bool) {});
            },
        };
    }

    // later() delivers the value 5 ms later on the event loop, so callers must process events to
    // see it. The timer lambda holds the shared promise alive until then.
    template<typename T>
    static QFuture<T> later(T value)
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QTimer::singleShot(5, [promise, value] {
            promise->addResult(value);
            promise->finish();
        });
        return promise->future();
    }
};

// finishes() processes events for up to 10 seconds, waiting for the future, and returns false if
// it never finishes.
bool finishes(const QFuture<void> &future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 10000);
}

// Snack bars and alerts in the order shown: "snack <text>", "progress <text>", "hide",
// "alert <title>/<message>". Hiding twice in a row is one "hide": only what the user sees
// counts.
class MessageLog : public QObject
{
public:
    QStringList entries;
    MessageLog()
    {
        UserMessages &messages = UserMessages::instance();
        connect(&messages, &UserMessages::snackBarRequested, this,
                [this](const QString &text) { entries << QStringLiteral("snack ") + text; });
        connect(&messages, &UserMessages::progressSnackBarRequested, this,
                [this](const QString &text) { entries << QStringLiteral("progress ") + text; });
        // Two hides in a row are logged as one. A hide with nothing visible between looks the same
        // to the user.
        connect(&messages, &UserMessages::snackBarHideRequested, this, [this] {
            if (entries.isEmpty() || entries.last() != QLatin1String("hide"))
                entries << QStringLiteral("hide");
        });
        connect(&messages, &UserMessages::alertRequested, this, [this](const QString &title, const QString &message) {
            entries << QStringLiteral("alert ") + title + QLatin1Char('/') + message;
            // Each alert is closed as soon as it is logged, so code waiting on the alert can
            // continue without a user.
            UserMessages::instance().alertClosed();
        });
    }
};

// These are the image bytes that the recording picker hands out in every test.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

} // namespace

class TestProfileUsuarioModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh picker in PlatformServices gives each test its own log and its default outcome.
        // Tests then change its file name or outcome.
        m_picker = std::make_shared<RecordingImagePicker>();
        m_picker->image = {QStringLiteral("photo.png"), kPng};
        PlatformServices::instance().setImagePicker(m_picker);
        // The scripted backend is reset before the model receives its callables, so no log or row
        // carries over between tests.
        m_backend = ScriptedBackend();
        m_model = std::make_unique<ProfileUsuarioModel>();
        m_model->setBackend(m_backend.backend());
        m_messages = std::make_unique<MessageLog>();
    }

    void cleanup()
    {
        m_model.reset();
        m_messages.reset();
        // Restores the platform services, so the recording picker does not reach other tests.
        PlatformServices::instance().resetToDefaults();
    }

    void identity_data()
    {
        QTest::addColumn<QByteArray>("row"); // "null": no row
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("companyName");
        QTest::addColumn<QString>("companyLine");

        const QString noCompany = QStringLiteral("Sem informação - Associar empresa");
        // A missing row, or code 0 with an empty name, gives "0-." and the fallback company text.
        // The company line is then "Empresa - -" followed by "-" and that fallback.
        QTest::newRow("no row") << QByteArray("null") << "0-." << noCompany << "Empresa - --" + noCompany;
        QTest::newRow("code 0, empty name") << QByteArray(R"({"codusur":0,"nome":""})") << "0-." << noCompany
                                            << "Empresa - --" + noCompany;
        QTest::newRow("full row")
            << QByteArray(R"({"codusur":12,"nome":"ANA","empresa":4,"nomeempresa":"DISTRIBUIDORA"})")
            << "12-ANA" << "DISTRIBUIDORA" << "Empresa - 4-DISTRIBUIDORA";
    }

    void identity()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, identity);
        QFETCH(QString, companyName);
        QFETCH(QString, companyLine);
        m_backend.row = Json::parse(row.toStdString());
        // A new model reports loading before its first refresh, and stops once refreshRow
        // finishes.
        QVERIFY(m_model->loading());
        QVERIFY(finishes(m_model->refreshRow()));
        QVERIFY(!m_model->loading());
        QCOMPARE(m_model->identityLine(), identity);
        QCOMPARE(m_model->companyName(), companyName);
        QCOMPARE(m_model->companyLine(), companyLine);
        // None of these rows has urlimgperfil, so no photo address is shown.
        QCOMPARE(m_model->photoUrl(), QString());
    }

    void uploadAndShow()
    {
        m_backend.row = Json{{"urlimgperfil", "http://old"}};
        QVERIFY(finishes(m_model->uploadPhoto(int(MediaSource::photoGallery))));

        // The picker is asked exactly once; the gallery source is logged as 0, with 50 as the
        // second logged value.
        QCOMPARE(m_picker->log, QStringList{QStringLiteral("pickImage 0 50")});
        QCOMPARE(m_backend.log.size(), 3);
        // The stored path must be usuarios/ followed by at least 16 digits and the .png extension
        // of the picked file.
        const QRegularExpression uploaded(QStringLiteral("^upload usuarios/(\\d{16,})\\.png$"));
        QVERIFY2(uploaded.match(m_backend.log.at(0)).hasMatch(), qPrintable(m_backend.log.at(0)));
        // mid(7) drops the "upload " prefix, which leaves the storage path that the default
        // urlsFor turned into the URL.
        const QString url = QStringLiteral("http://storage/") + m_backend.log.at(0).mid(7);
        QCOMPARE(m_backend.log.mid(1), (QStringList{QStringLiteral("save ") + url, QStringLiteral("fetch")}));
        QCOMPARE(m_model->uploadedFileUrl(), url);
        // The photo shown comes from the fetch that follows the save, which now reports the saved
        // address.
        QCOMPARE(m_model->photoUrl(), url);
        QCOMPARE(m_messages->entries, (QStringList{"hide", "progress Enviando Arquivo", "hide", "snack Enviado com sucesso!"}));
    }

    void nothingChosen_data()
    {
        QTest::addColumn<int>("source"); // -1: the sheet was closed
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("pickerLog");
        QTest::addColumn<QStringList>("messages");

        const QString error = QStringLiteral("alert Erro/Erro ao realizar upload");
        // Source -1 never reaches the picker. All three rows end in the same error alert and never
        // touch the backend.
        QTest::newRow("sheet closed") << -1 << int(PickOutcome::Picked) << QStringList() << QStringList{error};
        QTest::newRow("picker cancelled") << int(MediaSource::photoGallery) << int(PickOutcome::Cancelled)
                                          << QStringList{"pickImage 0 50"} << QStringList{error};
        // The camera source is logged as 2. An unavailable source adds its own snack bar before
        // the alert.
        QTest::newRow("no camera") << int(MediaSource::camera) << int(PickOutcome::SourceUnavailable)
                                   << QStringList{"pickImage 2 50"}
                                   << QStringList{"hide", "snack Câmera não disponível neste computador", error};
    }

    void nothingChosen()
    {
        QFETCH(int, source);
        QFETCH(int, outcome);
        QFETCH(QStringList, pickerLog);
        QFETCH(QStringList, messages);
        m_picker->outcome = PickOutcome(outcome);

        QVERIFY(finishes(m_model->uploadPhoto(source)));
        QCOMPARE(m_picker->log, pickerLog);
        QCOMPARE(m_backend.log, QStringList());
        QCOMPARE(m_messages->entries, messages);
    }

    // After a successful upload, a cancelled pick does not upload again. It saves the earlier
    // address and fetches again, with no message shown.
    void cancelAfterAnUploadSavesTheSameAddress()
    {
        QVERIFY(finishes(m_model->uploadPhoto(int(MediaSource::photoGallery))));
        const QString url = m_model->uploadedFileUrl();
        m_backend.log.clear();
        m_messages->entries.clear();

        m_picker->outcome = PickOutcome::Cancelled;
        QVERIFY(finishes(m_model->uploadPhoto(int(MediaSource::photoGallery))));
        QCOMPARE(m_backend.log, (QStringList{QStringLiteral("save ") + url, QStringLiteral("fetch")}));
        QCOMPARE(m_messages->entries, QStringList());
    }

    void refusedFormat_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("accepted");
        // The extension check ignores case, and a name without a dot is refused.
        QTest::newRow("webp") << "photo.webp" << false;
        QTest::newRow("no dot") << "photo" << false;
        QTest::newRow("upper-case JPG") << "PHOTO.JPG" << true;
    }

    void refusedFormat()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, accepted);
        m_picker->image.fileName = fileName;
        QVERIFY(finishes(m_model->uploadPhoto(int(MediaSource::photoGallery))));
        if (accepted) {
            // An accepted upper-case name keeps ".JPG" in the uploaded path.
            QVERIFY2(m_backend.log.value(0).endsWith(QStringLiteral(".JPG")), qPrintable(m_backend.log.value(0)));
            return;
        }
        QCOMPARE(m_backend.log, QStringList());
        QCOMPARE(m_messages->entries, (QStringList{"hide", "snack Formato de arquivo inválido",
                                                   "alert Erro/Erro ao realizar upload"}));
    }

    void countMismatch()
    {
        // No URLs come back for one file, so the count of returned URLs does not match the count
        // of files sent.
        m_backend.urlsFor = [](const QList<SelectedFile> &) { return QStringList(); };
        QVERIFY(finishes(m_model->uploadPhoto(int(MediaSource::photoGallery))));
        QCOMPARE(m_backend.log.size(), 1); // the upload only: no save, no fetch
        QCOMPARE(m_model->uploadedFileUrl(), QString());
        // On the mismatch, the model stops before save and fetch, and the upload ends with the
        // "Falha no Envio" snack bar.
        QCOMPARE(m_messages->entries, (QStringList{"hide", "progress Enviando Arquivo", "hide", "snack Falha no Envio"}));
    }

    void uploadError()
    {
        m_backend.uploadFails = true;
        QVERIFY(finishes(m_model->uploadPhoto(int(MediaSource::photoGallery))));
        QCOMPARE(m_backend.log.size(), 1);
        // A failed upload only removes the progress snack bar: no success or failure snack bar or
        // alert follows.
        QCOMPARE(m_messages->entries, (QStringList{"hide", "progress Enviando Arquivo", "hide"}));
    }

    void signOutGoesToLogin()
    {
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        // The model's navigation goes through the router set here, which starts at Menu with
        // ProfileUsuario pushed on top.
        setAppRouter(&router);
        router.goNamed(QStringLiteral("Menu"));
        router.pushNamed(QStringLiteral("ProfileUsuario"));
        // Company and route are set beforehand so the test can show that sign-out leaves them
        // unchanged.
        AppState::instance().setEmpresa(7);
        AppState::instance().setROTAAPI(QStringLiteral("rota7"));

        QVERIFY(finishes(m_model->signOut()));
        // The global router is cleared before the local router goes out of scope.
        setAppRouter(nullptr);
        QCOMPARE(m_backend.log, QStringList{QStringLiteral("signOut")});
        QCOMPARE(router.depth(), 1);
        // After sign-out, the whole stack is replaced by a single Login page.
        QCOMPARE(router.current().name, QStringLiteral("Login"));
        QCOMPARE(AppState::instance().empresa(), qint64(7));
        QCOMPARE(AppState::instance().ROTAAPI(), QStringLiteral("rota7"));
    }

private:
    std::shared_ptr<RecordingImagePicker> m_picker;
    ScriptedBackend m_backend;
    std::unique_ptr<ProfileUsuarioModel> m_model;
    std::unique_ptr<MessageLog> m_messages;
};

QTEST_GUILESS_MAIN(TestProfileUsuarioModel)
#include "tst_profileusuariomodel.moc"
