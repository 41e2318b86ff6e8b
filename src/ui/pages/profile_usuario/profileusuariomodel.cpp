/*
 * Backs the profile page. refreshRow fetches the user's view_hostapi row through a ProfileBackend,
 * and the text getters format that row. uploadPhoto chains selectMedia, uploadSelected and
 * finishUpload into one future: it picks an image, uploads it, writes its address into usuarios
 * and fetches the row again. m_requestGeneration lets only the latest fetch land, and
 * m_uploadedFileUrl carries the uploaded address from the upload step to the save step. signOut
 * sends the router to the login page once the backend sign-out has ended.
 */
#include "profileusuariomodel.h"

#include "app/appstate.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "auth/supabaseauthmanager.h"
#include "backend/schema/uploadedfile.h"
#include "backend/supabase/storageupload.h"
#include "kit/uploadroutines.h"
#include "platform/platformservices.h"
#include "shell/jscompletion.h"
#include "shell/navigation.h"

#include <QPointer>
#include <QPromise>

#include <algorithm>
#include <chrono>
#include <exception>

namespace vexo {
namespace {

// Narrows a query to the row whose id equals the signed-in user's uid; both the profile fetch and
// the photo update use it.
PostgrestFilter byCurrentUser(PostgrestFilter query)
{
    return query.eq(QStringLiteral("id"), currentUserUid().toStdString());
}

QString textOr(const std::optional<QString> &text, const QString &placeholder)
{
    // An absent or empty text yields the placeholder, e.g. nome "" gives ".".
    return text && !text->isEmpty() ? *text : placeholder;
}

const QString kNoCompany = QStringLiteral("Sem informação - Associar empresa");

// Current wall-clock time in microseconds, handed to getStoragePath together with the picked file
// name.
qint64 microsecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

ProfileBackend ProfileBackend::live()
{
    return {
        [] { return ViewHostapiTable().querySingleRow(byCurrentUser); },
        [](const QList<SelectedFile> &files) { return uploadSupabaseStorageFiles(files); },
        [](const QString &url) {
            // The updated rows are dropped so the result fits savePhotoUrl's QFuture<void>.
            return UsuariosTable()
                .update(Json{{"urlimgperfil", url.toStdString()}}, byCurrentUser)
                .then([](const QList<UsuariosRow> &) {});
        },
        [] { return authManager().signOut(); },
    };
}

ProfileUsuarioModel::ProfileUsuarioModel(QObject *parent)
    : PageModel(parent), m_backend(ProfileBackend::live())
{
}

QString ProfileUsuarioModel::identityLine() const
{
    // With no row both parts are absent, giving "0-."; a row with codusur 12 and an empty nome
    // gives "12-.".
    const std::optional<qint64> codusur = m_row ? m_row->getField<qint64>("codusur") : std::nullopt;
    const std::optional<QString> nome = m_row ? m_row->getField<QString>("nome") : std::nullopt;
    return (codusur ? QString::number(*codusur) : QStringLiteral("0")) + QLatin1Char('-')
         + textOr(nome, QStringLiteral("."));
}

QString ProfileUsuarioModel::companyName() const
{
    return textOr(m_row ? m_row->getField<QString>("nomeempresa") : std::nullopt, kNoCompany);
}

QString ProfileUsuarioModel::companyLine() const
{
    // E.g. empresa 3 with no company name gives "Empresa - 3-Sem informação - Associar empresa".
    const std::optional<qint64> empresa = m_row ? m_row->getField<qint64>("empresa") : std::nullopt;
    return QStringLiteral("Empresa - ") + (empresa ? QString::number(*empresa) : QStringLiteral("-"))
         + QLatin1Char('-') + companyName();
}

QString ProfileUsuarioModel::photoUrl() const
{
    return m_row ? m_row->urlimgperfil() : QString();
}

QFuture<void> ProfileUsuarioModel::refreshRow()
{
    // Each call takes a new generation number, and the reply compares it with the counter when it
    // arrives.
    const quint64 generation = ++m_requestGeneration;
    return m_backend.fetchProfileRow().then(this, [this, generation](const QList<ViewHostapiRow> &rows) {
        // An older request answering late must not replace a newer row.
        if (generation != m_requestGeneration)
            return;
        // Only the first row is kept, and an empty answer clears it. loading becomes false on the
        // first answer that lands and is never set back to true.
        m_row = rows.isEmpty() ? std::nullopt : std::optional<ViewHostapiRow>(rows.first());
        m_loading = false;
        emit rowChanged();
    });
}

void ProfileUsuarioModel::runRefreshRow(const QJSValue &done)
{
    completeJs(refreshRow(), this, done);
}

QFuture<std::optional<QList<SelectedFile>>> ProfileUsuarioModel::selectMedia(MediaSource source)
{
    using Result = std::optional<QList<SelectedFile>>;
    // Shared ownership keeps the promise alive inside the picker's callback, which runs after this
    // function has returned.
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    ImagePicker *picker = PlatformServices::instance().imagePicker();
    // With no picker installed, the future finishes at once with no files.
    if (!picker) {
        qWarning("no image picker installed");
        promise->addResult(Result());
        promise->finish();
        return promise->future();
    }
    picker->pickImage(source, kPickQuality, this,
        [promise, source](PickOutcome outcome, const std::optional<PickedImage> &image) {
            Result result;
            // The snack bar is only a notice; whatever the outcome, a result is built only from
            // non-empty image bytes.
            if (outcome == PickOutcome::SourceUnavailable)
                UserMessages::instance().showSnackBar(source == MediaSource::camera
                                                          ? QStringLiteral("Câmera não disponível neste computador")
                                                          : QStringLiteral("Galeria não disponível neste computador"));
            if (image && !image->bytes.isEmpty()) {
                // The storage path is built from kPhotoFolder, the picked file name and the
                // current microseconds.
                const QString path = getStoragePath(QString::fromLatin1(kPhotoFolder), image->fileName, false,
                                                    microsecondsSinceEpoch());
                result = QList<SelectedFile>{SelectedFile{path, image->bytes, std::nullopt}};
            }
            promise->addResult(result);
            promise->finish();
        });
    return promise->future();
}

QFuture<void> ProfileUsuarioModel::uploadPhoto(int source)
{
    using Result = std::optional<QList<SelectedFile>>;
    // A negative source skips the picker: the empty result falls through to finishUpload.
    QFuture<Result> picked = source < 0 ? QtFuture::makeReadyFuture(Result())
                                        : selectMedia(MediaSource(source));
    return picked
        .then(this, [this](const Result &files) {
            // Every file must pass validateFileFormat on its storage path. With no files or any
            // failing file, finishUpload runs instead: it saves an address left by an earlier
            // upload on this model, or shows the error alert.
            if (files && std::all_of(files->cbegin(), files->cend(), [](const SelectedFile &file) {
                    return validateFileFormat(file.storagePath);
                }))
                return uploadSelected(*files);
            return finishUpload();
        })
        .unwrap();
}

void ProfileUsuarioModel::runUploadPhoto(int source, const QJSValue &done)
{
    completeJs(uploadPhoto(source), this, done);
}

QFuture<void> ProfileUsuarioModel::uploadSelected(const QList<SelectedFile> &files)
{
    showUploadMessage(QStringLiteral("Enviando Arquivo"), true);
    QList<UploadedFile> uploadedFiles;
    for (const SelectedFile &file : files)
        uploadedFiles.append(UploadedFile{file.storagePath.section(QLatin1Char('/'), -1), file.bytes});
    const qsizetype expected = files.size();
    const qsizetype prepared = uploadedFiles.size();
    // Only the counts of the prepared list and the input reach the check below.
    return m_backend.uploadFiles(files)
        .then(this, [this, expected, prepared](QFuture<QStringList> uploaded) {
            UserMessages::instance().hideCurrentSnackBar();
            QStringList urls;
            try {
                urls = uploaded.result();
            } catch (...) {
                return QtFuture::makeReadyFuture(); // the upload failed: nothing more happens
            }
            // A count mismatch or an empty list counts as a failure: rowChanged is emitted, and
            // m_uploadedFileUrl keeps any earlier value.
            if (prepared != expected || urls.size() != expected || urls.isEmpty()) {
                emit rowChanged();
                showUploadMessage(QStringLiteral("Falha no Envio"));
                return QtFuture::makeReadyFuture();
            }
            // Only the first address is used; with one picked file that is its URL.
            m_uploadedFileUrl = urls.first();
            emit uploadedFileUrlChanged();
            showUploadMessage(QStringLiteral("Enviado com sucesso!"));
            return finishUpload();
        })
        .unwrap();
}

QFuture<void> ProfileUsuarioModel::finishUpload()
{
    // Empty means no upload has succeeded on this model yet.
    if (m_uploadedFileUrl.isEmpty()) {
        UserMessages::instance().showAlert(QStringLiteral("Erro"), QStringLiteral("Erro ao realizar upload"));
        return QtFuture::makeReadyFuture();
    }
    return m_backend.savePhotoUrl(m_uploadedFileUrl)
        .then(this, [this](QFuture<void> saved) {
            try {
                saved.waitForFinished();
            } catch (const std::exception &error) {
                qWarning() << "saving the photo address failed:" << error.what();
                return QtFuture::makeReadyFuture();
            }
            // After a successful save the row is fetched again so photoUrl shows the new address,
            // and the returned future ends when that row arrives.
            return refreshRow();
        })
        .unwrap();
}

void ProfileUsuarioModel::redoOnboarding()
{
    // The flag and the AppState update come before the push, so the onboarding page's start sees
    // onboarding as true and does not jump on to the menu.
    AppState::instance().setOnboarding(true);
    AppState::instance().update();
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("onboarding")); });
}

void ProfileUsuarioModel::openWhatsApp()
{
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("InstanciaWpp")); });
}

void ProfileUsuarioModel::back()
{
    navigate([](AppRouter &router) { router.pop(); });
}

QFuture<void> ProfileUsuarioModel::signOut()
{
    // The router is prepared before the sign-out request starts.
    navigate([](AppRouter &router) { router.prepareAuthEvent(); });
    QPointer<ProfileUsuarioModel> self(this);
    // The state is the context: the redirect is cleared even when the page went meanwhile.
    return m_backend.signOut().then(&AppState::instance(), [self](QFuture<void> done) {
        done.waitForFinished(); // a failed sign-out ends the flow here
        navigate([](AppRouter &router) { router.clearRedirectLocation(); });
        // mounted is false when the model has been destroyed (the QPointer is null) or disposed,
        // and goNamedAuth receives that flag.
        const bool mounted = self && !self->isDisposed();
        navigate([mounted](AppRouter &router) { router.goNamedAuth(QStringLiteral("Login"), mounted); });
    });
}

void ProfileUsuarioModel::runSignOut(const QJSValue &done)
{
    completeJs(signOut(), this, done);
}

} // namespace vexo
