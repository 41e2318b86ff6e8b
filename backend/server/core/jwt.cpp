/*
 * Builds and checks HS256 tokens. signJwt base64url-encodes a fixed header and the claims, joins
 * them with a dot and appends the encoded HMAC-SHA256 of that text. verifyJwt splits a token into
 * the same three segments and requires both header and claims to decode to JSON objects. It then
 * recomputes the HMAC over the first two segments as received, and only after that looks at exp.
 */
#include "core/jwt.h"

#include <QList>
#include <QMessageAuthenticationCode>

#include <optional>

namespace vexo::backend {

namespace {
// Base64url without padding; decoding uses the same options, so the output of signJwt is accepted
// by verifyJwt.
constexpr auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray hmac(const QByteArray &message, const QByteArray &secret)
{
    return QMessageAuthenticationCode::hash(message, secret, QCryptographicHash::Sha256);
}

// Comparison time does not depend on where the first difference is.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is visited and any difference is ORed in, so one differing byte anywhere
    // leaves diff nonzero.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::optional<vexo::Json> decodeSegment(const QByteArray &segment)
{
    // Invalid base64 characters make the decode fail instead of being skipped.
    auto decoded = QByteArray::fromBase64Encoding(segment, kB64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // Parses without exceptions: invalid JSON comes back as a discarded value and is rejected
    // below, as is any non-object.
    auto json = vexo::Json::parse(decoded.decoded.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return json;
}
} // namespace

QByteArray signJwt(const vexo::Json &claims, const QByteArray &secret)
{
    const vexo::Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray signingInput = QByteArray::fromStdString(header.dump()).toBase64(kB64) + '.'
        + QByteArray::fromStdString(claims.dump()).toBase64(kB64);
    return signingInput + '.' + hmac(signingInput, secret).toBase64(kB64);
}

JwtCheck verifyJwt(const QByteArray &token, const QByteArray &secret, qint64 now)
{
    JwtCheck check;
    const auto parts = token.split('.');
    if (parts.size() != 3)
        return check;
    const auto header = decodeSegment(parts[0]);
    const auto claims = decodeSegment(parts[1]);
    // Any algorithm other than HS256 returns the default Malformed status before the signature is
    // checked.
    if (!header || !claims || header->value("alg", "") != "HS256")
        return check;
    const auto signature = QByteArray::fromBase64Encoding(parts[2], kB64 | QByteArray::AbortOnBase64DecodingErrors);
    // The HMAC covers the segments exactly as they arrived, not a re-encoding, so any changed byte
    // gives BadSignature.
    if (!signature || !sameBytes(signature.decoded, hmac(parts[0] + '.' + parts[1], secret))) {
        check.status = JwtCheck::BadSignature;
        return check;
    }
    // Claims are stored before the exp check, so an Expired result still carries them.
    check.claims = *claims;
    if (claims->contains("exp")) {
        const auto &exp = (*claims)["exp"];
        if (!exp.is_number()) {
            check.status = JwtCheck::Malformed;
            return check;
        }
        const auto expiry = exp.get<qint64>();
        // A token whose exp equals now already counts as expired: with now 1000 and exp 1000 the
        // result is Expired with expiredSecondsAgo 0.
        if (expiry <= now) {
            check.status = JwtCheck::Expired;
            check.expiredSecondsAgo = now - expiry;
            return check;
        }
    }
    check.status = JwtCheck::Valid;
    return check;
}

} // namespace vexo::backend
