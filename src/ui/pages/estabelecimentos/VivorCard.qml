import QtQuick
import QtQuick.Layouts
import Vexo

// One score card of the customer page: punctuality and purchase value from its model.
Rectangle {
    id: root

    required property VivorCardModel card
    readonly property color ruleColor: "#52C0D9F4"

    width: 178
    height: 116
    radius: 8
    color: "white"
    Accessible.name: card.title

    Rectangle { // shadow
        z: -1
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -3
        radius: parent.radius
        color: "#33000000"
    }

    Spinner {
        anchors.centerIn: parent
        width: 50
        height: 50
        visible: root.card.loading
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 0
        visible: !root.card.loading

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 164
            height: 20
            radius: 6
            color: "transparent"
            border.width: 1
            border.color: root.ruleColor
            Text {
                anchors.centerIn: parent
                text: root.card.title
                font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 12, 600).font
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Text {
                text: "% Pontual."
                font: AppTheme.bodySmall.override("Montserrat", AppTheme.primaryText, 11, 300).font
            }
            Item { Layout.fillWidth: true }
            Text {
                text: "Valor Compras"
                font: AppTheme.bodySmall.override("Montserrat", AppTheme.primaryText, 11, 300).font
            }
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 1
            Repeater {
                model: [root.card.pontualidade, root.card.valorCompras]
                Rectangle {
                    required property string modelData
                    width: 82
                    height: 20
                    color: "transparent"
                    border.width: 1
                    border.color: root.ruleColor
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData
                        font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 12, 400).font
                    }
                }
            }
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 168
            height: 2
            color: "transparent"
            border.width: 1
            border.color: root.ruleColor
        }
        RowLayout { // the two icons spread evenly
            Layout.fillWidth: true
            spacing: 0
            Item { Layout.fillWidth: true }
            AppIcon { name: "share"; size: 18; color: AppTheme.secondaryText }
            Item { Layout.fillWidth: true }
            AppIcon { name: "visibility"; size: 18; color: AppTheme.secondaryText }
            Item { Layout.fillWidth: true }
        }
    }
}
