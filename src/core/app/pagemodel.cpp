/*
 * Runs the once-only lifecycle of page and component models. initialize() and dispose() each run
 * their hook a single time, and disposal cascades to the component models this one owns.
 */
#include "app/pagemodel.h"

namespace vexo {

PageModel::PageModel(QObject *parent) : QObject(parent) {}

void PageModel::initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    initState();
    emit initializedChanged();
}

void PageModel::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // A child that has already been destroyed leaves a null QPointer here and is skipped.
    for (const QPointer<PageModel> &child : std::as_const(m_children)) {
        if (child)
            child->dispose();
    }
    disposeState();
}

void PageModel::maybeDispose()
{
    if (m_disposeWithView)
        dispose();
}

PageModel *PageModel::setOnUpdate(std::function<void()> onUpdate, bool notifyParent)
{
    m_onUpdate = std::move(onUpdate);
    m_updateParentOnChange = notifyParent;
    return this;
}

} // namespace vexo
