#pragma once
// The process's one QNetworkAccessManager, shared by the call layer and the backend client
// so connections, redirect policy and timeouts are configured in one place.

class QNetworkAccessManager;
class QNetworkRequest;

namespace vexo {

// Created on first use on the calling (UI) thread: no redirects followed across schemes,
// the inactivity timeout from AppSettings, HTTP/2 off (plain loopback peers speak 1.1).
QNetworkAccessManager &networkAccessManager();

// Applies the shared per-request defaults (inactivity timeout, user agent) to `request`.
void applyRequestDefaults(QNetworkRequest &request);

} // namespace vexo
