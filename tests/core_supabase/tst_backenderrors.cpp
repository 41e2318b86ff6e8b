// Turning failed answers of the authentication and storage services into errors: the code
// and message come from the known fields in the order the services define, never from the
// raw body, and only transport failures and 5xx count as retryable.

#include "auth/supabaseauthmanager.h"
#include "backend/supabase/httpexchange.h"

#include <QtTest>

using namespace vexo;

// Each case builds an HttpResponse by hand and checks the code, message and retry flag that the
// error converters derive from it, along with the user-facing text for auth errors.
class TestBackendErrors : public QObject
{
    Q_OBJECT

private slots:
    void authError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("apiVersionHeader");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("retryable");

        // With the version header echoed, the string "code" of the body is trusted and becomes the
        // error code.
        QTest::newRow("2024 body with echoed header")
            << 400 << QByteArray("2024-01-01")
            << QByteArray(R"({"code":"invalid_credentials","message":"Invalid login credentials"})")
            << "invalid_credentials" << "Invalid login credentials" << false;
        // The same kind of body without the header keeps its message, but its code is dropped and
        // left empty.
        QTest::newRow("2024 body without the header: code not trusted")
            << 422 << QByteArray()
            << QByteArray(R"({"code":"user_already_exists","message":"User already registered"})")
            << "" << "User already registered" << false;
        // A numeric "code" is not used; the code comes from "error_code" and the message from
        // "msg".
        QTest::newRow("numeric code with error_code")
            << 400 << QByteArray()
            << QByteArray(R"({"code":400,"error_code":"email_not_confirmed","msg":"Email not confirmed"})")
            << "email_not_confirmed" << "Email not confirmed" << false;
        // In the OAuth-style body only "error_description" is used, for the message; "error" does
        // not become the code.
        QTest::newRow("legacy oauth body")
            << 400 << QByteArray()
            << QByteArray(R"({"error":"invalid_grant","error_description":"Invalid login credentials"})")
            << "" << "Invalid login credentials" << false;
        // An HTML body is never shown to the user. The message is a fixed text naming the status,
        // and a 5xx status makes the error retryable.
        QTest::newRow("gateway html on 502")
            << 502 << QByteArray() << QByteArray("<html><body>Bad gateway secret-ish</body></html>")
            << "" << "O servidor respondeu com o estado 502" << true;
        // A non-JSON body on a 4xx gives only "Erro 400", so text like the token in the body
        // cannot reach the message, and the error is not retryable.
        QTest::newRow("body that is not JSON on 400")
            << 400 << QByteArray() << QByteArray("token=abc123 leaked?") << "" << "Erro 400" << false;
    }

    void authError()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, apiVersionHeader);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(bool, retryable);

        HttpResponse response;
        response.status = status;
        response.body = body;
        if (!apiVersionHeader.isEmpty())
            response.headers.append({"X-Supabase-Api-Version", apiVersionHeader});
        const BackendError error = authErrorFrom(response);
        QCOMPARE(error.code(), code);
        QCOMPARE(error.message(), message);
        QCOMPARE(error.isRetryable(), retryable);
        // Every row also checks that the HTTP status passes through unchanged.
        QCOMPARE(error.httpStatus(), status);
    }

    void transportFailureIsRetryable()
    {
        HttpResponse response;
        // Only the transport error is set; it must produce a Network error that is retryable and
        // whose message keeps the transport text.
        response.transportError = QStringLiteral("Connection refused");
        const BackendError error = restErrorFrom(response);
        QCOMPARE(error.kind(), BackendError::Kind::Network);
        QVERIFY(error.isRetryable());
        QVERIFY(error.message().contains(QLatin1String("Connection refused")));
    }

    void storageDuplicate()
    {
        HttpResponse response;
        response.status = 400;
        // Although the HTTP status is 400, the storage body's "statusCode" "409" becomes the code.
        // The message comes from "message", not from "error".
        response.body = R"({"statusCode":"409","code":"KeyAlreadyExists","error":"Duplicate","message":"The resource already exists"})";
        const BackendError error = storageErrorFrom(response);
        QCOMPARE(error.kind(), BackendError::Kind::Storage);
        QCOMPARE(error.code(), QStringLiteral("409"));
        QCOMPARE(error.message(), QStringLiteral("The resource already exists"));
    }

    void snackBarText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // The duplicate-email text is chosen by the message alone, with an empty code.
        QTest::newRow("already registered by message")
            << "User already registered" << "" << "Error: The email is already in use by a different account";
        // Here the code alone selects it, with a message that differs from the one in the row
        // above.
        QTest::newRow("already registered by code")
            << "A user with this email address has already been registered" << "user_already_exists"
            << "Error: The email is already in use by a different account";
        // Any other error is shown as the Portuguese prefix followed by the raw message.
        QTest::newRow("anything else")
            << "Invalid login credentials" << "invalid_credentials"
            << "Erro na autenticação: Invalid login credentials";
    }

    void snackBarText()
    {
        QFETCH(QString, message);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(SupabaseAuthManager::authErrorText(message, code), text);
    }
};

QTEST_GUILESS_MAIN(TestBackendErrors)
#include "tst_backenderrors.moc"
