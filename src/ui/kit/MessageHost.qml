import QtQuick
import Vexo

// Shows what non-visual code asks for through UserMessages: snack bars (one at a time, a
// new one replaces the current) and alert dialogs (one at a time, later ones wait their
// turn). Place one over the whole window.
Item {
    id: root

    readonly property alias snackBar: snackBar
    readonly property alias alertDialog: dialog
    property var pendingAlerts: []

    function showNextAlert() {
        if (dialog.visible || pendingAlerts.length === 0)
            return
        const next = pendingAlerts[0]
        pendingAlerts = pendingAlerts.slice(1)
        dialog.title = next.title
        dialog.message = next.message
        dialog.open()
    }

    anchors.fill: parent

    Connections {
        target: UserMessages
        function onSnackBarRequested(text, durationMs, background, textColor) {
            snackBar.show(text, durationMs, background, textColor)
        }
        function onProgressSnackBarRequested(text, durationMs) { snackBar.showProgress(text, durationMs) }
        function onSnackBarHideRequested() { snackBar.hide() }
        function onAlertRequested(title, message) {
            root.pendingAlerts = root.pendingAlerts.concat([{ title: title, message: message }])
            root.showNextAlert()
        }
    }

    SnackBar { id: snackBar }

    AppAlertDialog {
        id: dialog
        // Flows waiting on "Ok" go on first, then the next queued alert shows.
        onClosed: {
            UserMessages.alertClosed()
            Qt.callLater(root.showNextAlert)
        }
    }
}
