import QtQuick
import QtQuick.Layouts
import Vexo

// One row of the profile panel: an icon, a title and an optional action word, a chevron.
// Rows with an action are tap targets over their whole width, the action word included.
Item {
    id: root

    property string iconName
    property string iconFamily: AppTheme.iconFamily
    property string title
    property string action
    property bool tappable: false
    signal tapped()

    implicitHeight: 56
    Layout.fillWidth: true
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: title
    Accessible.onPressAction: if (tappable) root.tapped()

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        AppIcon { name: root.iconName; family: root.iconFamily; color: AppTheme.secondaryText; visible: root.iconName !== "" }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: root.title
                elide: Text.ElideRight
                font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 14, 500).font
                color: AppTheme.primaryText
            }
            Text {
                visible: root.action !== ""
                text: root.action
                font: AppTheme.bodySmall.override("Montserrat", "#4B39EF", 12, 500).font
                color: "#4B39EF"
            }
        }
        AppIcon { name: "chevron_right"; color: AppTheme.secondaryText; visible: root.tappable }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
