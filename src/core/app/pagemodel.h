#pragma once
// The base of every page and component model: the C++ side of a screen, which owns its
// state, timers and requests and the models of the components on its page.
//
// Lifecycle: the page's QML view creates its model and calls initialize() once it is
// complete (initState() runs only the first time), and dispose() when the page goes. A
// component calls maybeDispose() instead: a model its page handed down (wrapWithModel)
// belongs to the page, which disposes it with its own dispose().

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace vexo {

class PageModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool initialized READ isInitialized NOTIFY initializedChanged)

public:
    explicit PageModel(QObject *parent = nullptr);

    // Runs initState() the first time it is called; later calls do nothing.
    Q_INVOKABLE void initialize();
    bool isInitialized() const { return m_initialized; }

    // Disposes the owned component models, then this model's own state (disposeState()).
    // Only the first call does anything.
    Q_INVOKABLE void dispose();
    // dispose() unless a parent model owns this one.
    Q_INVOKABLE void maybeDispose();
    bool isDisposed() const { return m_disposed; }

    // False once a parent model owns this model.
    bool disposeWithView() const { return m_disposeWithView; }
    void setDisposeWithView(bool dispose) { m_disposeWithView = dispose; }

    // Records the parent's refresh action and whether changes should trigger it; returns
    // this model.
    PageModel *setOnUpdate(std::function<void()> onUpdate, bool notifyParent = false);
    bool updateParentOnChange() const { return m_updateParentOnChange; }

    // The model a component should use: the one its page handed down when there is one,
    // else a new M owned by `owner`; initialised either way.
    template<class M> static M *createModel(QObject *owner, M *provided = nullptr)
    {
        M *model = provided ? provided : new M(owner);
        model->initialize();
        return model;
    }

    // Takes `child` as the model of a component on this page: this model owns it and
    // disposes it with itself, so the component's maybeDispose() leaves it alone.
    template<class M> M *wrapWithModel(M *child, std::function<void()> updateCallback = {},
                                       bool notifyParent = false)
    {
        child->setParent(this);
        child->setOnUpdate(std::move(updateCallback), notifyParent);
        child->setDisposeWithView(false);
        m_children.append(child);
        return child;
    }

signals:
    void initializedChanged();

protected:
    // Derived models set up and release their state here.
    virtual void initState() {}
    virtual void disposeState() {}

private:
    bool m_initialized = false;
    bool m_disposed = false;
    bool m_disposeWithView = true;
    bool m_updateParentOnChange = false;
    std::function<void()> m_onUpdate;
    QList<QPointer<PageModel>> m_children;
};

} // namespace vexo
