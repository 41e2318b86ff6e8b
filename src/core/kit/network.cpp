/*
 * Gives the process one QNetworkAccessManager and stamps each request with the shared defaults.
 * The manager is built lazily and parented to the application object. The defaults are the
 * inactivity timeout from the settings, HTTP/2 off, and a user agent unless the request already
 * has one.
 */
#include "kit/network.h"

#include "app/settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace vexo {

QNetworkAccessManager &networkAccessManager()
{
    // A function-local static, so the lambda runs only on the first call; the manager keeps the
    // timeout read at that moment, while each request rereads it.
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager(QCoreApplication::instance());
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        m->setTransferTimeout(AppSettings::current().httpInactivityTimeoutMs);
        return m;
    }();
    return *manager;
}

void applyRequestDefaults(QNetworkRequest &request)
{
    request.setTransferTimeout(AppSettings::current().httpInactivityTimeoutMs);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!request.hasRawHeader("User-Agent"))
        request.setRawHeader("User-Agent", QByteArrayLiteral("VexoVivor/") + QCoreApplication::applicationVersion().toUtf8());
}

} // namespace vexo
