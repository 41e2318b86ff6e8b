#pragma once
// The few values the app remembers between runs (company, ERP user, gateway route, ...)
// plus the report parameters of the current run. One instance for the process; pages
// read it and rebuild when it notifies.
//
// A setter stores the value and queues its write to the preferences store; it does not
// notify. update() runs a change and then notifies once: that is how pages ask for a
// rebuild. The remembered password lives in the credential store, never in the
// preferences file; a password left there by an older version is moved over at load.

#include "app/preferencesstore.h"
#include "backend/schema/constantesstruct.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace vexo {

// Where AppState keeps its values; tests point these elsewhere.
struct AppStateOptions
{
    QString preferencesFile = PreferencesStore::defaultFilePath();
    // The credential store entry of the remembered password.
    QString passwordKey = QStringLiteral("ff_senha");
};

class AppState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime ultimaatualizacao READ ultimaatualizacao WRITE setUltimaatualizacao NOTIFY changed)
    Q_PROPERTY(QString Nome READ Nome WRITE setNome NOTIFY changed)
    Q_PROPERTY(QString senha READ senha WRITE setSenha NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(bool biometria READ biometria WRITE setBiometria NOTIFY changed)
    Q_PROPERTY(bool onboarding READ onboarding WRITE setOnboarding NOTIFY changed)
    Q_PROPERTY(qint64 codusur READ codusur WRITE setCodusur NOTIFY changed)
    Q_PROPERTY(qint64 empresa READ empresa WRITE setEmpresa NOTIFY changed)
    Q_PROPERTY(QString ROTAAPI READ ROTAAPI WRITE setROTAAPI NOTIFY changed)
    Q_PROPERTY(vexo::ConstantesStruct constantes READ constantes WRITE setConstantes NOTIFY changed)
    Q_PROPERTY(qint64 zero READ zero WRITE setZero NOTIFY changed)
    Q_PROPERTY(QString parametrosrelatorio READ parametrosrelatorio WRITE setParametrosrelatorio NOTIFY changed)
    Q_PROPERTY(QString instanciawpp READ instanciawpp WRITE setInstanciawpp NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY persistedStateLoaded)

public:
    using Options = AppStateOptions;

    // The process-wide state, built with the defaults on first use.
    static AppState &instance();

    explicit AppState(const Options &options = Options(), QObject *parent = nullptr);

    // Loads every persisted field (the password asynchronously, from the credential
    // store), then emits persistedStateLoaded() and calls `done`. A field whose stored
    // value is missing or of the wrong type keeps its default.
    void initializePersistedState(std::function<void()> done = {});
    bool isLoaded() const { return m_loaded; }

    // Runs `change`, then notifies watchers once.
    void update(const std::function<void()> &change);
    // Notifies watchers: for QML, which assigns properties first.
    Q_INVOKABLE void update();

    QDateTime ultimaatualizacao() const { return m_ultimaatualizacao; } // invalid when absent
    QString Nome() const { return m_Nome; }
    QString senha() const { return m_senha; }
    QString email() const { return m_email; }
    bool biometria() const { return m_biometria; }
    bool onboarding() const { return m_onboarding; }
    qint64 codusur() const { return m_codusur; }
    qint64 empresa() const { return m_empresa; }
    QString ROTAAPI() const { return m_ROTAAPI; }
    ConstantesStruct constantes() const { return m_constantes; }
    qint64 zero() const { return m_zero; }
    QString parametrosrelatorio() const { return m_parametrosrelatorio; }
    QString instanciawpp() const { return m_instanciawpp; }

    void setUltimaatualizacao(const QDateTime &value);
    void setNome(const QString &value);
    void setSenha(const QString &value);
    void setEmail(const QString &value);
    void setBiometria(bool value);
    void setOnboarding(bool value);
    void setCodusur(qint64 value);
    void setEmpresa(qint64 value);
    void setROTAAPI(const QString &value);
    void setConstantes(const ConstantesStruct &value);
    void setZero(qint64 value);
    // Kept for this run only.
    void setParametrosrelatorio(const QString &value) { m_parametrosrelatorio = value; }
    void setInstanciawpp(const QString &value);

    PreferencesStore &preferences() { return m_prefs; }

signals:
    void changed();
    void persistedStateLoaded();

private:
    void loadPreferenceFields();
    void loadPassword(std::function<void()> finish);

    PreferencesStore m_prefs;
    QString m_passwordKey;
    bool m_loaded = false;

    QDateTime m_ultimaatualizacao;
    QString m_Nome;
    QString m_senha;
    QString m_email;
    bool m_biometria = false;
    bool m_onboarding = true;
    qint64 m_codusur = 0;
    qint64 m_empresa = 4;
    QString m_ROTAAPI;
    ConstantesStruct m_constantes = ConstantesStruct::fromSerializableMap({{"zero", "0"}});
    qint64 m_zero = 0;
    QString m_parametrosrelatorio;
    QString m_instanciawpp;
};

} // namespace vexo
