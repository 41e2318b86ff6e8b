import QtQuick
import QtQuick.Templates as T
import Vexo

// Icon button showing `onIconName` while `value` is true and `offIconName` otherwise.
// It holds no state: the screen flips its own flag in onClicked.
T.AbstractButton {
    id: root

    property bool value: false
    property string onIconName
    property string offIconName
    property color onIconColor: AppTheme.primaryText
    property color offIconColor: AppTheme.secondaryText
    property real iconSize: 24
    property string accessibleName

    implicitWidth: iconSize + 16
    implicitHeight: iconSize + 16
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: value
    Accessible.name: accessibleName
    Accessible.onPressAction: clicked()

    contentItem: Item {
        AppIcon {
            objectName: "icon"
            anchors.centerIn: parent
            name: root.value ? root.onIconName : root.offIconName
            color: root.value ? root.onIconColor : root.offIconColor
            size: root.iconSize
        }
    }

    background: ButtonSurface {
        radius: width / 2
        hovered: root.hovered
        pressed: root.down
    }
}
