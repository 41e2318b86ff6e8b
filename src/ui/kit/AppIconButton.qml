import QtQuick
import QtQuick.Templates as T
import Vexo

// Square icon button with its own fill, outline and hover colour. Without `pressAction`
// it is disabled. The action may be asynchronous (see BusyAction); presses while it runs
// are ignored. No spinner is drawn.
T.Button {
    id: root

    property var pressAction
    property string iconName
    property string iconFamily: AppTheme.iconFamily
    property real iconSize: 24
    property color iconColor: AppTheme.primaryText
    property color hoverIconColor: "transparent"
    property color fillColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 1
    property real borderRadius: 20
    property real buttonSize: 40
    // Icon-only: say what it does.
    property string accessibleName

    readonly property alias loading: busy.loading
    readonly property color effectiveIconColor: hovered && hoverIconColor.a > 0 ? hoverIconColor : iconColor

    function trigger() { return enabled ? busy.trigger() : undefined }

    enabled: typeof pressAction === "function"
    implicitWidth: buttonSize
    implicitHeight: buttonSize
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    onClicked: trigger()
    Keys.onReturnPressed: trigger()
    Keys.onEnterPressed: trigger()
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: trigger()

    BusyAction {
        id: busy
        action: root.pressAction
    }

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: root.iconName
            family: root.iconFamily
            size: root.iconSize
            color: root.effectiveIconColor
            opacity: root.enabled ? 1 : 0.38
        }
    }

    background: ButtonSurface {
        color: root.fillColor
        radius: root.borderRadius
        borderColor: root.borderColor
        borderWidth: root.borderWidth
        hovered: root.hovered && root.enabled
        pressed: root.down
        overlayColor: root.iconColor
    }
}
