import QtQuick
import QtQuick.Layouts
import Vexo

// One debtor customer: code and name (opens the score), open titles and amount owed,
// collections made, and the robot icon that queues the automated message. A tap anywhere
// else opens the customer's titles.
Rectangle {
    id: root

    property var card: ({})
    property var sendAction
    signal openTitles()
    signal openScore()

    objectName: "customerCard"
    width: Math.max(300, Math.min(415, ListView.view ? ListView.view.width : 415))
    height: 75
    radius: 10
    color: AppTheme.accent4
    border.color: AppTheme.accent3
    Accessible.role: Accessible.Button
    Accessible.name: card.title
    Accessible.onPressAction: openTitles()

    MouseArea {
        anchors.fill: parent
        onClicked: root.openTitles()
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: robot.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        spacing: 2

        Text {
            objectName: "cardTitle"
            Layout.fillWidth: true
            text: root.card.title
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 11, 700).font
            color: AppTheme.primaryText
            MouseArea {
                anchors.fill: parent
                onClicked: root.openScore()
            }
        }
        RowLayout {
            spacing: 4
            AppIcon { name: "payments"; size: 14; color: AppTheme.secondaryText }
            Text {
                objectName: "cardTitulos"
                text: "Qtde. Títulos: " + root.card.titulos
                font: AppTheme.bodySmall.override("Montserrat", undefined, 10, 500).font
                color: AppTheme.secondaryText
            }
            AppIcon { name: "attach_money"; size: 14; color: AppTheme.secondaryText }
            Text {
                objectName: "cardValor"
                text: "Valor. Déb.: " + root.card.valor
                font: AppTheme.bodySmall.override("Montserrat", undefined, 10, 500).font
                color: AppTheme.secondaryText
            }
        }
        RowLayout {
            spacing: 4
            AppIcon { name: "phone"; size: 14; color: AppTheme.secondaryText }
            Text {
                objectName: "cardCobrancas"
                text: "Qtde. Cobranças: " + root.card.cobrancas
                font: AppTheme.bodySmall.override("Montserrat", undefined, 10, 500).font
                color: AppTheme.secondaryText
            }
        }
    }

    AppIconButton {
        id: robot
        objectName: "robotButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: "smart_toy"
        iconColor: AppTheme.secondary
        accessibleName: "Enviar mensagem automatizada"
        pressAction: root.sendAction
    }
}
