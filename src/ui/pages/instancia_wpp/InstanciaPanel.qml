import QtQuick
import QtQuick.Layouts
import Vexo

// One white, full-width panel of the instance screen: an icon and its content.
Rectangle {
    id: root

    property string iconName
    default property alias content: row.data

    width: parent ? parent.width : 400
    height: 56
    radius: 12
    color: "white"
    border.width: 2
    border.color: AppTheme.accent1

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12
        AppIcon {
            name: root.iconName
            color: AppTheme.primaryText
        }
    }
}
