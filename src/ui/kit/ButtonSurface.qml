import QtQuick
import Vexo

// Background shared by the kit's buttons: fill, outline, corners, an optional shadow for
// the elevation, and the usual hover and press overlays.
Item {
    id: root
    property color color: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 8
    property real elevation: 0
    property bool hovered: false
    property bool pressed: false
    property color overlayColor: AppTheme.primaryText

    Rectangle {
        visible: root.elevation > 0
        anchors.fill: parent
        anchors.topMargin: root.elevation
        anchors.bottomMargin: -root.elevation
        radius: root.radius
        color: "#000000"
        opacity: 0.18
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.color
        border.color: root.borderColor
        border.width: root.borderWidth
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.overlayColor
        opacity: root.pressed ? 0.12 : root.hovered ? 0.04 : 0
    }
}
