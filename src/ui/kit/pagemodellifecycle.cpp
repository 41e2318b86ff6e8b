#include "kit/pagemodellifecycle.h"

#include "app/pagemodel.h"

namespace vexo::ui {

PageModelLifecycle::PageModelLifecycle(QObject *parent) : QObject(parent) {}

PageModelLifecycle::~PageModelLifecycle()
{
    release();
}

QObject *PageModelLifecycle::model() const
{
    return m_model;
}

void PageModelLifecycle::setModel(QObject *model)
{
    auto *pageModel = qobject_cast<PageModel *>(model);
    if (model && !pageModel) {
        qWarning("PageModelLifecycle: %s is not a page model", model->metaObject()->className());
        return;
    }
    if (pageModel == m_model)
        return;
    // A model replaced on a live view has left it.
    release();
    m_model = pageModel;
    if (m_model) {
        // The owner's destroyed() comes before any of its children is deleted, so the model
        // still has all it may need to release.
        if (QObject *owner = m_model->parent())
            m_ownerGone = connect(owner, &QObject::destroyed, this, &PageModelLifecycle::release);
        if (m_complete)
            m_model->initialize();
    }
    emit modelChanged();
}

void PageModelLifecycle::componentComplete()
{
    m_complete = true;
    if (m_model)
        m_model->initialize();
}

void PageModelLifecycle::release()
{
    disconnect(m_ownerGone);
    if (m_model)
        m_model->maybeDispose();
    m_model = nullptr;
}

} // namespace vexo::ui
