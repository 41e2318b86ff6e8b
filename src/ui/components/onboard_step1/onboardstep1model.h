#pragma once
// The company step of onboarding, shown in a bottom sheet: lists the companies, stores a
// pick at once (state and backend row), and "Gravar" fixes the company, resets the ERP user
// code, looks up the company's gateway route and asks the gateway to refresh the ERP users
// the next step lists.

#include "pages/onboarding/onboardstepmodel.h"

#include <QFuture>
#include <QJSValue>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

namespace vexo {

class OnboardStep1Model : public OnboardStepModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loading READ loading NOTIFY companiesChanged)
    // Company ids, ordered by name (rows without a name last), and their names ("." for none).
    Q_PROPERTY(QVariantList companyIds READ companyIds NOTIFY companiesChanged)
    Q_PROPERTY(QStringList companyNames READ companyNames NOTIFY companiesChanged)

public:
    explicit OnboardStep1Model(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QVariantList companyIds() const { return m_companyIds; }
    QStringList companyNames() const { return m_companyNames; }

    // Loads the companies; the future ends when the list is there (empty on a failure).
    QFuture<void> load();
    // The drop-down's change handler: keeps the pick, writes it to the user's row, then to
    // the application state.
    QFuture<void> choose(qint64 companyId);
    // Stores the company and its route; ends after the gateway refresh was asked for. Asks
    // the view to close the sheet before that refresh, which the user need not wait for.
    QFuture<void> gravar();

    Q_INVOKABLE void runLoad(const QJSValue &done = QJSValue());
    Q_INVOKABLE void runChoose(const QVariant &companyId, const QJSValue &done = QJSValue());
    Q_INVOKABLE void runGravar(const QJSValue &done = QJSValue());

signals:
    void companiesChanged();

private:
    bool m_loading = true;
    QVariantList m_companyIds;
    QStringList m_companyNames;
};

} // namespace vexo
