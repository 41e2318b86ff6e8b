#pragma once
// The signed-in user's profile: ERP identity and company as the backend's view reports
// them, the profile photo and its upload, and the way out (redo onboarding, the WhatsApp
// instance, sign-out).
//
// The remote work goes through a small set of functions (ProfileBackend) so that every
// branch of the upload can be driven in a test; the page uses the real backend client.

#include "app/pagemodel.h"
#include "backend/supabase/tables.h"
#include "kit/uploadmedia.h"
#include "platform/imagepicker.h"

#include <QFuture>
#include <QJSValue>
#include <QStringList>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace vexo {

struct ProfileBackend
{
    // The user's row of view_hostapi, or an empty list.
    std::function<QFuture<QList<ViewHostapiRow>>()> fetchProfileRow;
    // Public addresses of the uploaded files, in order; fails when an upload fails.
    std::function<QFuture<QStringList>(const QList<SelectedFile> &)> uploadFiles;
    // Writes the photo address into the user's row of usuarios.
    std::function<QFuture<void>(const QString &url)> savePhotoUrl;
    std::function<QFuture<void>()> signOut;

    // The backend client's tables, storage and authentication.
    static ProfileBackend live();
};

class ProfileUsuarioModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT
    // True while the profile row is being fetched for the first time.
    Q_PROPERTY(bool loading READ loading NOTIFY rowChanged)
    // codusur ("0" when missing), "-", nome ("." when missing), run together.
    Q_PROPERTY(QString identityLine READ identityLine NOTIFY rowChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY rowChanged)
    // "Empresa - " code ("-" when missing) "-" company name.
    Q_PROPERTY(QString companyLine READ companyLine NOTIFY rowChanged)
    // Empty when the row has no photo: the view shows its placeholder.
    Q_PROPERTY(QString photoUrl READ photoUrl NOTIFY rowChanged)
    Q_PROPERTY(QString uploadedFileUrl READ uploadedFileUrl NOTIFY uploadedFileUrlChanged)

public:
    // Where photos go in the storage bucket.
    static constexpr const char *kPhotoFolder = "usuarios";
    static constexpr int kPickQuality = 50;

    explicit ProfileUsuarioModel(QObject *parent = nullptr);

    void setBackend(ProfileBackend backend) { m_backend = std::move(backend); }

    bool loading() const { return m_loading; }
    QString identityLine() const;
    QString companyName() const;
    QString companyLine() const;
    QString photoUrl() const;
    QString uploadedFileUrl() const { return m_uploadedFileUrl; }
    const std::optional<ViewHostapiRow> &profileRow() const { return m_row; }

    // Fetches the row anew and finishes when it has arrived (never while the page is gone).
    QFuture<void> refreshRow();
    Q_INVOKABLE void runRefreshRow(const QJSValue &done = QJSValue());

    // The photo upload after the source sheet: `source` is a MediaSource value, or -1 when
    // the sheet was closed without a choice.
    QFuture<void> uploadPhoto(int source);
    Q_INVOKABLE void runUploadPhoto(int source, const QJSValue &done = QJSValue());

    Q_INVOKABLE void redoOnboarding();
    Q_INVOKABLE void openWhatsApp();
    Q_INVOKABLE void back();
    // Signs out and, if the page is still there, replaces the stack with the login page.
    // AppState keeps every value.
    QFuture<void> signOut();
    Q_INVOKABLE void runSignOut(const QJSValue &done = QJSValue());

signals:
    void rowChanged();
    void uploadedFileUrlChanged();

private:
    // The picked file as a SelectedFile, or none (nothing picked, no camera).
    QFuture<std::optional<QList<SelectedFile>>> selectMedia(MediaSource source);
    QFuture<void> uploadSelected(const QList<SelectedFile> &files);
    QFuture<void> finishUpload();

    ProfileBackend m_backend;
    bool m_loading = true;
    std::optional<ViewHostapiRow> m_row;
    QString m_uploadedFileUrl;
    quint64 m_requestGeneration = 0;
};

} // namespace vexo
