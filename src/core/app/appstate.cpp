/*
 * Loads and stores AppState's remembered fields. Each setter updates its member and writes through
 * PreferencesStore under an "ff_" key, except the password, which goes to CredentialStore.
 * initializePersistedState reads the preferences synchronously, then waits for the credential
 * store before marking the state loaded, so fields hold their defaults until it has run.
 */
#include "app/appstate.h"

#include "app/credentialstore.h"
#include "app/logredaction.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppState, "vexo.appstate")

namespace vexo {
namespace {

const QString kUltimaatualizacao = QStringLiteral("ff_ultimaatualizacao");
const QString kNome = QStringLiteral("ff_Nome");
const QString kSenha = QStringLiteral("ff_senha");
const QString kEmail = QStringLiteral("ff_email");
const QString kBiometria = QStringLiteral("ff_biometria");
const QString kOnboarding = QStringLiteral("ff_onboarding");
const QString kCodusur = QStringLiteral("ff_codusur");
const QString kEmpresa = QStringLiteral("ff_empresa");
const QString kROTAAPI = QStringLiteral("ff_ROTAAPI");
const QString kConstantes = QStringLiteral("ff_constantes");
const QString kZero = QStringLiteral("ff_zero");
const QString kInstanciawpp = QStringLiteral("ff_instanciawpp");

// Leaves the member at its default when the store gives no value of the expected type.
template<class T> void assignIfPresent(T &field, const std::optional<T> &stored)
{
    if (stored)
        field = *stored;
}

} // namespace

AppState &AppState::instance()
{
    // Function-local static: built once, on the first call, with the default Options.
    static AppState state;
    return state;
}

AppState::AppState(const Options &options, QObject *parent)
    : QObject(parent), m_prefs(options.preferencesFile), m_passwordKey(options.passwordKey)
{
}

void AppState::initializePersistedState(std::function<void()> done)
{
    // The file is read first, so both the preference fields and loadPassword's plain-password
    // check see its contents.
    m_prefs.load();
    loadPreferenceFields();
    // m_loaded and the signal wait for the password because the credential store answers
    // asynchronously; until then senha() is empty.
    loadPassword([this, done = std::move(done)] {
        m_loaded = true;
        emit persistedStateLoaded();
        if (done)
            done();
    });
}

void AppState::loadPreferenceFields()
{
    // Stored as milliseconds since the epoch; when absent the QDateTime stays invalid.
    if (const auto ms = m_prefs.integer(kUltimaatualizacao))
        m_ultimaatualizacao = QDateTime::fromMSecsSinceEpoch(*ms);
    assignIfPresent(m_Nome, m_prefs.text(kNome));
    assignIfPresent(m_email, m_prefs.text(kEmail));
    assignIfPresent(m_biometria, m_prefs.boolean(kBiometria));
    assignIfPresent(m_onboarding, m_prefs.boolean(kOnboarding));
    assignIfPresent(m_codusur, m_prefs.integer(kCodusur));
    assignIfPresent(m_empresa, m_prefs.integer(kEmpresa));
    assignIfPresent(m_ROTAAPI, m_prefs.text(kROTAAPI));
    // A value that is not text, not parsable or not a JSON object is only logged, when the failure
    // is thrown as a std::exception, leaving the default built from {"zero": "0"}.
    if (m_prefs.contains(kConstantes)) {
        try {
            const auto text = m_prefs.text(kConstantes);
            if (!text)
                throw std::runtime_error("the stored value is not a text");
            const Json map = Json::parse(text->toStdString());
            if (!map.is_object())
                throw std::runtime_error("the stored text is not a JSON object");
            m_constantes = ConstantesStruct::fromSerializableMap(map);
        } catch (const std::exception &e) {
            qCWarning(lcAppState).noquote().nospace()
                << "Can't decode persisted data type. Error: " << e.what() << ".";
        }
    }
    assignIfPresent(m_zero, m_prefs.integer(kZero));
    assignIfPresent(m_instanciawpp, m_prefs.text(kInstanciawpp));
}

void AppState::loadPassword(std::function<void()> finish)
{
    CredentialStore::instance().read(
        m_passwordKey, this, [this, finish](const CredentialStore::ReadResult &stored) {
            // Looked up when the credential store answers, so it reflects the file as loaded.
            const auto plain = m_prefs.text(kSenha);
            // The credential store's copy wins, and any plain copy still in the preferences is
            // dropped.
            if (stored.ok()) {
                m_senha = stored.value;
                m_prefs.remove(kSenha);
            } else if (plain) {
                // Left in the plain store by an older version: move it to the protected one,
                // and out of the preferences file once it is there (or held in memory when
                // no keyring is usable).
                m_senha = *plain;
                // The plain copy is removed only once the write reports back, whatever its status;
                // with an unusable keyring the write holds the value in memory and reports Ok.
                CredentialStore::instance().write(m_passwordKey, m_senha, this,
                                                  [this](CredentialStore::Status) {
                                                      m_prefs.remove(kSenha);
                                                  });
            }
            // Registered for log redaction; registerSecret ignores texts shorter than 4
            // characters, so an empty password adds nothing.
            registerSecret(m_senha);
            finish();
        });
}

// One changed() per call, however many fields `change` sets, since the setters do not notify.
void AppState::update(const std::function<void()> &change)
{
    if (change)
        change();
    emit changed();
}

void AppState::update()
{
    emit changed();
}

// An invalid date removes the key rather than storing a number, so the next load leaves it invalid
// too.
void AppState::setUltimaatualizacao(const QDateTime &value)
{
    m_ultimaatualizacao = value;
    if (value.isValid())
        m_prefs.setInteger(kUltimaatualizacao, value.toMSecsSinceEpoch());
    else
        m_prefs.remove(kUltimaatualizacao);
}

void AppState::setNome(const QString &value)
{
    m_Nome = value;
    m_prefs.setText(kNome, value);
}

// No context or callback is passed, so the write's status is not seen here.
void AppState::setSenha(const QString &value)
{
    m_senha = value;
    registerSecret(value);
    CredentialStore::instance().write(m_passwordKey, value);
}

void AppState::setEmail(const QString &value)
{
    m_email = value;
    m_prefs.setText(kEmail, value);
}

void AppState::setBiometria(bool value)
{
    m_biometria = value;
    m_prefs.setBoolean(kBiometria, value);
}

void AppState::setOnboarding(bool value)
{
    m_onboarding = value;
    m_prefs.setBoolean(kOnboarding, value);
}

void AppState::setCodusur(qint64 value)
{
    m_codusur = value;
    m_prefs.setInteger(kCodusur, value);
}

void AppState::setEmpresa(qint64 value)
{
    m_empresa = value;
    m_prefs.setInteger(kEmpresa, value);
}

void AppState::setROTAAPI(const QString &value)
{
    m_ROTAAPI = value;
    m_prefs.setText(kROTAAPI, value);
}

void AppState::setConstantes(const ConstantesStruct &value)
{
    m_constantes = value;
    // Stored as text that loadPreferenceFields parses back as a JSON object.
    m_prefs.setText(kConstantes, value.serialize());
}

void AppState::setZero(qint64 value)
{
    m_zero = value;
    m_prefs.setInteger(kZero, value);
}

void AppState::setInstanciawpp(const QString &value)
{
    m_instanciawpp = value;
    m_prefs.setText(kInstanciawpp, value);
}

} // namespace vexo
