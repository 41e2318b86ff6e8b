/*
 * Stores the field value, notifying only when sameValue judges it different.
 */
#include "formfieldcontroller.h"

#include "samevalue.h"

namespace vexo::ui {

void FormFieldController::setValue(const QVariant &value)
{
    if (sameValue(m_value, value))
        return;
    m_value = value;
    emit valueChanged(m_value);
}

} // namespace vexo::ui
