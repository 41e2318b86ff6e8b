import QtQuick
import QtQuick.Controls.Basic
import Vexo

// A filter field of the report page: hint, underline that turns `primary` with the focus.
TextField {
    id: root

    property string hint

    placeholderText: hint
    placeholderTextColor: AppTheme.secondaryText
    font: AppTheme.bodyMedium.font
    color: AppTheme.primaryText
    implicitHeight: 48
    leftPadding: 8
    Accessible.name: hint
    background: Rectangle {
        radius: 8
        color: "transparent"
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 2
            color: root.activeFocus ? AppTheme.primary : AppTheme.secondaryText
        }
    }
}
