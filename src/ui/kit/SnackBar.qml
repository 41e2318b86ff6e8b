import QtQuick
import Vexo

// One snack bar at the bottom of the window. show() replaces whatever is shown; it hides
// itself after its duration.
Rectangle {
    id: root

    readonly property color defaultBackground: "#323232"
    readonly property color defaultTextColor: "white"
    property alias text: label.text
    readonly property bool shown: visible

    function show(text, durationMs, background, textColor) {
        label.text = text
        root.color = background ? background : defaultBackground
        label.color = textColor ? textColor : defaultTextColor
        timer.interval = durationMs > 0 ? durationMs : 4000
        visible = true
        timer.restart()
    }
    function hide() {
        timer.stop()
        visible = false
    }

    visible: false
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: Math.max(48, label.implicitHeight + 28)
    color: defaultBackground
    z: 1000

    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    Timer {
        id: timer
        onTriggered: root.visible = false
    }

    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font: AppTheme.labelLarge.override("Montserrat", undefined, 14, 500).font
        color: root.defaultTextColor
    }
}
