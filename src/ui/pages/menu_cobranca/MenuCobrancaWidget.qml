import QtQuick
import QtQuick.Layouts
import Vexo

// Route "MenuCobranca": the follow-up reports of the collection work.
Rectangle {
    id: root

    readonly property MenuCobrancaModel model: MenuCobrancaModel {}
    PageModelLifecycle { model: root.model }

    color: AppTheme.primaryBackground
    Accessible.name: "Relatórios"
    Component.onCompleted: Qt.callLater(model.runStart)

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    component ReportCard: Rectangle {
        id: card
        property string title
        property string subtitle
        signal tapped()

        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        implicitHeight: texts.implicitHeight + 16
        radius: 8
        color: "white"
        Accessible.role: Accessible.Button
        Accessible.name: title
        Accessible.onPressAction: card.tapped()

        Rectangle { // shadow
            z: -1
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -2
            radius: parent.radius
            color: "#411D2429"
        }
        ColumnLayout {
            id: texts
            anchors.left: parent.left
            anchors.right: chevron.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 8
            spacing: 2
            Text {
                text: card.title
                font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 16, 600).font
                color: AppTheme.primaryText
            }
            Text {
                text: card.subtitle
                font: AppTheme.bodySmall.override("Montserrat", AppTheme.secondaryText, 11, 500).font
                color: AppTheme.secondaryText
            }
        }
        AppIcon {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            color: "#57636C"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.tapped()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            AppIconButton {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                buttonSize: 40
                borderRadius: 20
                iconName: "arrow_back"
                iconColor: AppTheme.primaryText
                hoverIconColor: AppTheme.secondaryText
                accessibleName: "Voltar"
                pressAction: () => root.model.back()
            }
            Text {
                anchors.centerIn: parent
                text: "Vexo Vivor"
                font: AppTheme.displaySmall.font
                color: AppTheme.primaryText
            }
            Rectangle {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 40 + 24
                height: 40 + 8
                radius: 8
                color: "#DCDCDC"
                Image {
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    source: AppTheme.image("logoGrande_(1).png")
                    fillMode: Image.PreserveAspectCrop
                }
            }
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            text: "Relatórios de Acompanhamento"
            font: AppTheme.bodyMedium.font
            color: AppTheme.primaryText
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 12
            spacing: 12
            ReportCard {
                title: "Cobrança por Usuário"
                subtitle: "Lista de Cobrança por Usuário"
                onTapped: root.model.openCobrancaPorUsuario()
            }
            ReportCard {
                title: "Acompanhamento por RCA"
                subtitle: "Acompanhamento Inadimplência"
                onTapped: root.model.openAcompanhamentoPorRca()
            }
        }

        Item { Layout.fillHeight: true }
    }
}
