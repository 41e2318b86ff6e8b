/*
 * Keeps the selected tab index within the tab count, clamping it when the count shrinks; a count
 * of 0 leaves the index unbounded above.
 */
#include "tabcontroller.h"

namespace vexo::ui {

TabController::TabController(int length, int initialIndex, QObject *parent)
    : QObject(parent), m_index(initialIndex), m_length(length)
{
}

void TabController::setIndex(int index)
{
    if (index == m_index || index < 0 || (m_length > 0 && index >= m_length))
        return;
    m_index = index;
    emit indexChanged();
}

void TabController::setLength(int length)
{
    if (length == m_length || length < 0)
        return;
    m_length = length;
    emit lengthChanged();
    if (m_length > 0 && m_index >= m_length) {
        // Example: length 5, index 4, then setLength(3) gives index 2.
        m_index = m_length - 1;
        emit indexChanged();
    }
}

} // namespace vexo::ui
