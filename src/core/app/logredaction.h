#pragma once
// Keeps secrets out of the log. Code that handles a secret (a password, an access or
// refresh token, a key) registers it; the installed message handler replaces every
// registered secret, and anything shaped like a JWT or a bearer credential, with
// "[redacted]" before the line is written.

#include <QString>

namespace vexo {

// Remembers `secret` for redaction (ignores texts shorter than 4 characters, which would
// mangle ordinary words). Thread-safe.
void registerSecret(const QString &secret);
void forgetSecret(const QString &secret);

// Returns `text` with registered secrets, JWTs and "Bearer ..." credentials replaced.
QString redactSecrets(const QString &text);

// Installs the redacting message handler in front of the current one.
void installRedactingMessageHandler();

} // namespace vexo
