#pragma once
// Ties a page or component model to the view that shows it. The view declares one next to
// its model, and nothing else is needed:
//
//     readonly property LoginModel model: LoginModel {}
//     PageModelLifecycle { model: root.model }
//
// The model is initialised once the view is complete, and maybeDispose()d when the view
// goes: when the model's owner (the view's root, which QML makes its parent) is destroyed,
// while all of the view's objects still exist, or else when this object is removed first.
// A model that a page handed down to a component is left to that page.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQmlIntegration>

namespace vexo {
class PageModel;
}

namespace vexo::ui {

class PageModelLifecycle : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The view's model; must be a page model (anything else is refused with a warning).
    Q_PROPERTY(QObject *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit PageModelLifecycle(QObject *parent = nullptr);
    ~PageModelLifecycle() override;

    QObject *model() const;
    void setModel(QObject *model);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void modelChanged();

private:
    void release();

    QPointer<PageModel> m_model;
    bool m_complete = false;
    QMetaObject::Connection m_ownerGone;
};

} // namespace vexo::ui
