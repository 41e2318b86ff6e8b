#pragma once
// The onboarding page: a three-page view (company, ERP user, done) whose buttons follow the
// application state, the two sheets that pick company and ERP user, and "Concluir".
// The page re-reads the user's company and code from the backend each time it opens, and
// passes straight on to the main menu when onboarding was already concluded.

#include "app/pagemodel.h"

#include <QFuture>
#include <QJSValue>
#include <QtQmlIntegration>

namespace vexo {

class OnboardingModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

    // The page the view shows (0..2); the view animates towards it.
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)
    // The buttons' conditions, evaluated at each rebuild of the page.
    Q_PROPERTY(bool showAdvanceCompany READ showAdvanceCompany NOTIFY rebuilt)
    Q_PROPERTY(bool showAdvanceUser READ showAdvanceUser NOTIFY rebuilt)
    Q_PROPERTY(bool showConclude READ showConclude NOTIFY rebuilt)

public:
    static constexpr int kPageCount = 3;

    explicit OnboardingModel(QObject *parent = nullptr);

    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int index);

    bool showAdvanceCompany() const { return m_showAdvanceCompany; }
    bool showAdvanceUser() const { return m_showAdvanceUser; }
    bool showConclude() const { return m_showConclude; }

    // The page's start, once after its first frame: reloads the ids (not awaited) and, when
    // onboarding is concluded and a route is known, shows the menu at once above this page.
    // The future ends when the reload has ended.
    QFuture<void> start();
    // Re-evaluates the buttons from the application state (after a sheet closed, ...).
    Q_INVOKABLE void rebuild();
    // Whether the ERP-user sheet may open; otherwise shows the "Selecione a Empresa" dialog.
    Q_INVOKABLE bool requestUserStep();
    // Concludes onboarding and pushes the menu. The backend row is written in the
    // background: the menu does not wait for it.
    Q_INVOKABLE void conclude();

    Q_INVOKABLE void runStart(const QJSValue &done = QJSValue());

signals:
    void pageIndexChanged();
    void rebuilt();

private:
    int m_pageIndex = 0;
    bool m_showAdvanceCompany = false;
    bool m_showAdvanceUser = false;
    bool m_showConclude = false;
};

} // namespace vexo
