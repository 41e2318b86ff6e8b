import QtQuick
import QtQuick.Controls.Basic
import Vexo

// A filter field of the debtor list: white box, hint text, Enter runs `go`. With
// `dateMask` typed text is shaped to dd/mm/yyyy as it is entered.
TextField {
    id: root

    property bool dateMask: false
    // The typed text after masking; the screen hands it to its model.
    signal edited(string text)
    signal go()

    implicitHeight: 44
    leftPadding: 12
    rightPadding: 12
    font: AppTheme.bodyMedium.font
    color: AppTheme.primaryText
    placeholderTextColor: AppTheme.secondaryText
    selectByMouse: true
    Accessible.name: placeholderText
    Keys.onReturnPressed: go()
    Keys.onEnterPressed: go()
    onTextEdited: {
        if (dateMask) {
            const masked = DateMask.apply(text)
            if (masked !== text) {
                text = masked
                cursorPosition = text.length
            }
        }
        edited(text)
    }

    background: Rectangle {
        radius: 8
        color: "white"
        border.width: 1
        border.color: root.activeFocus ? AppTheme.primary : AppTheme.accent3
    }
}
