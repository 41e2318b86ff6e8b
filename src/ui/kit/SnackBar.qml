import QtQuick
import Vexo

// One snack bar at the bottom of the window. show() replaces whatever is shown; it hides
// itself after its duration. showProgress() puts a progress circle before the text, for
// work that is still running.
Rectangle {
    id: root

    readonly property color defaultBackground: "#323232"
    readonly property color defaultTextColor: "white"
    property alias text: label.text
    readonly property bool shown: visible
    property bool progress: false

    function show(text, durationMs, background, textColor) {
        progress = false
        label.text = text
        root.color = background ? background : defaultBackground
        label.color = textColor ? textColor : defaultTextColor
        timer.interval = durationMs > 0 ? durationMs : 4000
        visible = true
        timer.restart()
    }
    function showProgress(text, durationMs) {
        show(text, durationMs, "", "")
        progress = true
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

    Spinner {
        id: progressCircle
        visible: root.progress
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        color: "#EEEEEE" // on the dark snack bar
    }

    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: root.progress ? 16 + progressCircle.width + 12 : 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font: AppTheme.labelLarge.override("Montserrat", undefined, 14, 500).font
        color: root.defaultTextColor
    }
}
