#pragma once
// What the two onboarding steps share: one drop-down whose value is an id (absent until
// the list is first shown), and the "Gravar" button that shows while a value is held as
// of the step's last rebuild.

#include "kit/formfieldcontroller.h"
#include "shell/sheetmodel.h"

#include <QVariant>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class OnboardStepModel : public SheetModel
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(vexo::ui::FormFieldController *dropDownValueController READ dropDownValueController CONSTANT)
    // Undefined until the list is first shown, then the picked id.
    Q_PROPERTY(QVariant dropDownValue READ dropDownValue NOTIFY dropDownValueChanged)
    Q_PROPERTY(bool showGravar READ showGravar NOTIFY rebuilt)

public:
    using SheetModel::SheetModel;

    ui::FormFieldController *dropDownValueController() { return &m_controller; }
    QVariant dropDownValue() const;
    bool showGravar() const { return m_showGravar; }

    Q_INVOKABLE void rebuild();

signals:
    void dropDownValueChanged();
    void rebuilt();

protected:
    std::optional<qint64> pickedId() const { return m_dropDownValue; }
    void setDropDownValue(std::optional<qint64> value);
    // Shows `id` in the drop-down when nothing is held yet (the list's first arrival).
    void preselect(qint64 id);

private:
    ui::FormFieldController m_controller;
    std::optional<qint64> m_dropDownValue;
    bool m_showGravar = false;
};

} // namespace vexo
