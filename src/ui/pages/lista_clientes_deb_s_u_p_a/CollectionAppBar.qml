import QtQuick
import Vexo

// The grey bar on top of the collection screens: back arrow, title, and an optional
// action icon on the right.
Rectangle {
    id: root

    property string title
    property var backAction
    property string actionIcon
    property string actionName
    property var action
    property color barColor: AppTheme.accent2

    width: parent ? parent.width : 400
    height: 60
    color: barColor

    AppIconButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: "arrow_back"
        iconColor: "white"
        accessibleName: "Voltar"
        pressAction: root.backAction
    }
    Text {
        anchors.left: parent.left
        anchors.leftMargin: 64
        anchors.right: actionButton.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        font: AppTheme.headlineMedium.override("Outfit", "white", 22, 500).font
        color: "white"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    AppIconButton {
        id: actionButton
        objectName: "actionButton"
        visible: root.actionIcon !== ""
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: root.actionIcon
        iconColor: "white"
        accessibleName: root.actionName
        pressAction: root.action
    }
}
