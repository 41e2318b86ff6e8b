#pragma once
// Turns a request's credentials into the database identity it runs as, the way the hosted
// gateway and PostgREST do: the `apikey` must be one of the project keys, and the Bearer
// token (or, without one, the key itself) gives the role and claims.

#include "core/backendcontext.h"

namespace vexo::backend {

/// True when `key` is the anon or the service key.
bool isProjectKey(const BackendContext &ctx, const QByteArray &key);

/// Answers 401 with the gateway's body and returns false when the request carries no
/// valid project key.
bool requireApiKey(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply);

/// Answers 403 and returns false unless a loopback request carries the service key (as
/// apikey or Bearer): the guard of the maintenance routes.
bool requireServiceKey(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply);

struct IdentityResult {
    enum Status { Ok, Malformed, BadSignature, Expired, NoRole };
    Status status = Ok;
    RequestIdentity who;
    qint64 expiredSecondsAgo = 0;
    bool ok() const { return status == Ok; }
};

/// Verifies a JWT and maps its `role` claim to a database role.
IdentityResult identityFromToken(const BackendContext &ctx, const QByteArray &token);
/// The identity of a request: its Bearer token, or its apikey when there is none.
IdentityResult identityOf(const BackendContext &ctx, const HttpRequest &request);

} // namespace vexo::backend
