/*
 * Holds the optional picked id for an onboarding step. setDropDownValue notifies only on a real
 * change, preselect fills the id only once, and rebuild turns its presence into showGravar.
 */
#include "pages/onboarding/onboardstepmodel.h"

namespace vexo {

QVariant OnboardStepModel::dropDownValue() const
{
    return m_dropDownValue ? QVariant(*m_dropDownValue) : QVariant();
}

void OnboardStepModel::setDropDownValue(std::optional<qint64> value)
{
    if (value == m_dropDownValue)
        return;
    m_dropDownValue = value;
    emit dropDownValueChanged();
}

void OnboardStepModel::preselect(qint64 id)
{
    if (m_dropDownValue)
        return;
    setDropDownValue(id);
    m_controller.setValue(id);
}

void OnboardStepModel::rebuild()
{
    m_showGravar = m_dropDownValue.has_value();
    emit rebuilt();
}

} // namespace vexo
