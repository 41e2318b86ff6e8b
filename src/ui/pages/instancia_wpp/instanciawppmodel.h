#pragma once
// The company's WhatsApp sending instance: picture, profile name, instance name and the
// masked access key. Opening the screen also remembers the instance name in the
// application state, which the automated collection message sends.

#include "backend/supabase/tables.h"
#include "app/pagemodel.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class InstanciaWppModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

    // False until the single-row query has answered: the screen shows its spinner.
    Q_PROPERTY(bool loaded READ loaded NOTIFY displayChanged)
    // "." for a missing or empty value (the picture then simply does not load).
    Q_PROPERTY(QString profilePictureUrl READ profilePictureUrl NOTIFY displayChanged)
    Q_PROPERTY(QString profileName READ profileName NOTIFY displayChanged)
    Q_PROPERTY(QString instanceName READ instanceName NOTIFY displayChanged)
    // The key field: filled once from the row, then the user's; never saved or sent.
    Q_PROPERTY(QString keyText READ keyText WRITE setKeyText NOTIFY keyTextChanged)
    // The "Ativo" switch: on at every opening, only ever changed by the user.
    Q_PROPERTY(bool ativo READ ativo WRITE setAtivo NOTIFY ativoChanged)

public:
    static constexpr const char *kIntegration = "dovozadaridi";

    explicit InstanciaWppModel(QObject *parent = nullptr);

    bool loaded() const { return m_loaded; }
    QString profilePictureUrl() const { return m_pictureUrl; }
    QString profileName() const { return m_profileName; }
    QString instanceName() const { return m_instanceName; }
    QString keyText() const { return m_keyText; }
    void setKeyText(const QString &text);
    bool ativo() const { return m_ativo; }
    void setAtivo(bool on);
    const std::optional<QList<InfraestruturaChatbotRow>> &rows() const { return m_rows; }

    // After the first frame: reads the company's instance rows and remembers the first
    // one's instance name; then refreshes the display.
    QFuture<void> start();
    Q_INVOKABLE void runStart() { start(); }
    // The display's single-row query.
    QFuture<void> rebuild();
    Q_INVOKABLE void runRebuild() { rebuild(); }
    Q_INVOKABLE void close() const;

signals:
    void displayChanged();
    void keyTextChanged();
    void ativoChanged();

private:
    void show(const std::optional<InfraestruturaChatbotRow> &row);

    bool m_loaded = false;
    bool m_keyFilled = false;
    bool m_ativo = true;
    QString m_pictureUrl = QStringLiteral(".");
    QString m_profileName = QStringLiteral(".");
    QString m_instanceName = QStringLiteral(".");
    QString m_keyText;
    std::optional<QList<InfraestruturaChatbotRow>> m_rows;
};

} // namespace vexo
