#pragma once
// Compact HS256 JSON Web Tokens: the access tokens this server issues and the API keys.

#include "kit/json.h"

#include <QByteArray>

namespace vexo::backend {

/// Signs `claims` with HMAC-SHA256 under `secret`; header {"alg":"HS256","typ":"JWT"}.
QByteArray signJwt(const vexo::Json &claims, const QByteArray &secret);

struct JwtCheck {
    enum Status { Valid, Malformed, BadSignature, Expired };
    Status status = Malformed;
    vexo::Json claims;               ///< set when the signature is good (also when expired)
    qint64 expiredSecondsAgo = 0;    ///< for Expired
    bool valid() const { return status == Valid; }
};

/// Verifies signature, algorithm and `exp` (a token without `exp` never expires here;
/// callers that need one check for it). `now` is Unix seconds.
JwtCheck verifyJwt(const QByteArray &token, const QByteArray &secret, qint64 now);

} // namespace vexo::backend
