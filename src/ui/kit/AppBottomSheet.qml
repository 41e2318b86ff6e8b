import QtQuick
import QtQuick.Templates as T
import Vexo

// Modal sheet rising from the bottom of the window. It may take the whole height (its
// content decides), is lifted above the on-screen keyboard, has a transparent background
// (the content draws its own) over a barrier. Escape closes it, and so does a tap on the
// barrier unless `dismissOnBarrier` is off. A tap inside the sheet outside a field takes
// the keyboard focus away from the field.
T.Popup {
    id: root

    property color barrierColor: "#8A000000"
    property bool dismissOnBarrier: true
    readonly property real keyboardInset: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0

    parent: T.Overlay.overlay
    width: parent ? parent.width : 0
    height: Math.min(implicitHeight, (parent ? parent.height : 0) - keyboardInset)
    x: 0
    y: (parent ? parent.height : 0) - height - keyboardInset
    padding: 0
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    modal: true
    focus: true
    closePolicy: dismissOnBarrier ? (T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside)
                                  : T.Popup.CloseOnEscape

    T.Overlay.modal: Rectangle { color: root.barrierColor }

    background: MouseArea {
        onPressed: function (mouse) {
            root.contentItem.forceActiveFocus()
            mouse.accepted = false
        }
    }
}
