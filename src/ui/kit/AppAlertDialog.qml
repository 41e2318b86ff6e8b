import QtQuick
import QtQuick.Templates as T
import Vexo

// Alert dialog: a title, a one-line message and the single action "Ok". "Ok", Escape
// and a tap outside all close it; `closed` tells the caller it is gone.
T.Popup {
    id: root

    property string title
    property string message

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 280, 400)
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    modal: true
    focus: true
    padding: 24
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle { color: "#8A000000" }

    onOpened: okButton.forceActiveFocus()

    background: Rectangle {
        radius: 4
        color: AppTheme.secondaryBackground
    }

    contentItem: Column {
        spacing: 20
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.title
        Accessible.description: root.message

        Text {
            width: parent.width
            visible: root.title !== ""
            text: root.title
            font: AppTheme.headlineSmall.font
            color: AppTheme.primaryText
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: root.message
            font: AppTheme.labelLarge.override("Montserrat", undefined, 16, 400).font
            color: AppTheme.secondaryText
            wrapMode: Text.Wrap
        }
        T.Button {
            id: okButton
            objectName: "okButton"
            anchors.right: parent.right
            text: qsTr("Ok")
            padding: 8
            implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            hoverEnabled: true
            onClicked: root.close()
            Keys.onReturnPressed: root.close()
            Keys.onEnterPressed: root.close()
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: root.close()
            contentItem: Text {
                text: okButton.text
                font: AppTheme.labelLarge.font
                color: AppTheme.primary
                horizontalAlignment: Text.AlignHCenter
            }
            background: ButtonSurface {
                radius: 4
                hovered: okButton.hovered
                pressed: okButton.down
                overlayColor: AppTheme.primary
            }
        }
    }
}
