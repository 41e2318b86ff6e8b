#pragma once
// SupaFlow: the app's one backend client. Start-up initialises it with the project URL and
// the anon key (restoring a saved session before the first frame); the auth layer, the
// table layer, storage uploads and the realtime channel all reach the backend through it.
// Every request it sends carries `apikey` and `Authorization: Bearer <user token or anon
// key>`; a 401 from the REST or storage services triggers one session refresh and one retry.

#include "backend/supabase/httpexchange.h"
#include "backend/supabase/realtimeclient.h"
#include "backend/supabase/supabaseauthclient.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

namespace vexo {

class SupaFlow : public QObject
{
    Q_OBJECT

public:
    static SupaFlow &instance();

    // Configures the client and restores the saved session; the future completes when the
    // first authentication state is known.
    QFuture<void> initialize(const QString &baseUrl, const QString &anonKey);
    bool isInitialized() const { return m_initialized; }

    const QUrl &baseUrl() const { return m_baseUrl; }
    const QString &anonKey() const { return m_anonKey; }

    // `servicePath` starts with the service prefix ("/rest/v1/usuarios").
    QUrl serviceUrl(const QString &servicePath) const;

    SupabaseAuthClient &auth() { return m_auth; }
    RealtimeClient &realtime() { return m_realtime; }

    // Sends a REST or storage request with the credentials of the moment; on a 401 while a
    // session exists, refreshes it once and resends. Always completes with a response.
    QFuture<HttpResponse> send(const QNetworkRequest &request, const QByteArray &method,
                               const QByteArray &body = QByteArray());

private:
    SupaFlow();
    QFuture<HttpResponse> sendOnce(QNetworkRequest request, const QByteArray &method, const QByteArray &body);

    QUrl m_baseUrl;
    QString m_anonKey;
    bool m_initialized = false;
    SupabaseAuthClient m_auth;
    RealtimeClient m_realtime;
};

} // namespace vexo
