import QtQuick
import QtQuick.Controls.Basic
import Vexo

// A sign-in form field: white filled box with rounded corners, a floating label, and an
// optional trailing icon button (clear, show/hide password) that keyboard focus skips.
TextField {
    id: root

    property string label
    property string trailingIcon
    property string trailingIconDescription
    property bool trailingIconVisible: trailingIcon !== ""
    property textStyle labelStyle: AppTheme.bodySmall
    property textStyle inputStyle: AppTheme.bodyMedium
    // Enter in the field runs the form's main action.
    signal go()
    signal trailingIconClicked()

    implicitWidth: 300
    implicitHeight: 56
    leftPadding: 20
    rightPadding: trailingIconVisible ? 48 : 20
    topPadding: 22
    bottomPadding: 6
    font: inputStyle.font
    color: AppTheme.primaryText
    selectByMouse: true
    Accessible.name: label
    Keys.onReturnPressed: go()
    Keys.onEnterPressed: go()

    background: Rectangle {
        radius: 12
        color: "white"
        border.width: 2
        border.color: root.activeFocus ? AppTheme.primary : "white"
    }

    Text {
        x: root.leftPadding
        y: root.text === "" && !root.activeFocus ? (root.height - height) / 2 : 6
        text: root.label
        font: root.labelStyle.withoutColor().font
        color: AppTheme.secondaryText
        scale: root.text === "" && !root.activeFocus ? 1 : 0.8
        transformOrigin: Item.Left
        Behavior on y { NumberAnimation { duration: 120 } }
        Behavior on scale { NumberAnimation { duration: 120 } }
        Accessible.ignored: true
    }

    AppIconButton {
        visible: root.trailingIconVisible
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        buttonSize: 40
        iconName: root.trailingIcon
        iconSize: 22
        iconColor: AppTheme.secondaryText
        focusPolicy: Qt.NoFocus
        accessibleName: root.trailingIconDescription
        pressAction: function () { root.trailingIconClicked() }
    }
}
