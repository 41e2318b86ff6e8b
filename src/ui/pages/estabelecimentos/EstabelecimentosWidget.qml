import QtQuick
import QtQuick.Layouts
import Vexo

// Route "estabelecimentos": one debtor customer as a profile, with its "Vivor" scores.
Rectangle {
    id: root

    property var codcli
    property var cliente
    readonly property EstabelecimentosModel model: EstabelecimentosModel {
        codcli: root.codcli
        cliente: root.cliente
    }
    PageModelLifecycle { model: root.model }

    color: AppTheme.primaryBackground
    Accessible.name: "Estabelecimento"
    Component.onCompleted: model.rebuild()

    component Chip: Rectangle {
        property string iconName
        property string label
        height: 30
        radius: 6
        color: "transparent"
        border.width: 2
        border.color: "#7F8788"
        Row {
            anchors.verticalCenter: parent.verticalCenter
            AppIcon { name: parent.parent.iconName; size: 18; color: "black"; width: 24 }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: parent.parent.label
                font: AppTheme.bodySmall.override("Montserrat", "black", 12, 300).font
            }
        }
    }

    component Tile: Column {
        property string picture
        property string caption
        spacing: 4
        Rectangle {
            width: 100
            height: 100
            radius: 10
            clip: true
            color: AppTheme.accent3
            Image {
                anchors.fill: parent
                source: AppTheme.image(parent.parent.picture)
                fillMode: Image.PreserveAspectCrop
            }
            RoundedCornerMask {
                anchors.fill: parent
                radius: 10
                color: AppTheme.primaryBackground
            }
        }
        Text {
            text: parent.caption
            font: AppTheme.bodySmall.override("Montserrat", AppTheme.primaryText, 10, 300).font
        }
    }

    component HeaderBox: Rectangle {
        property string iconName
        property real iconSize: 20
        signal tapped()
        width: 40
        height: 40
        radius: 10
        gradient: Gradient {
            GradientStop { position: 0; color: "#47878383" }
            GradientStop { position: 1; color: "#A0D8D4D4" }
        }
        AppIcon { anchors.centerIn: parent; name: parent.iconName; size: parent.iconSize; color: AppTheme.primaryBackground }
        MouseArea { anchors.fill: parent; onClicked: parent.tapped() }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, 338 + 20)
        clip: true

        Rectangle {
            width: root.width
            height: 338
            color: "white"
            Image {
                anchors.fill: parent
                source: AppTheme.image("sales1.jpeg")
                fillMode: Image.PreserveAspectCrop
            }
            HeaderBox {
                x: 20; y: 30
                iconName: "arrow_back"
                Accessible.role: Accessible.Button
                Accessible.name: "Voltar"
                onTapped: root.model.back()
            }
            HeaderBox {
                anchors.right: parent.right
                anchors.rightMargin: 20
                y: 30
                iconName: "favorite_border"
                iconSize: 22
            }
        }

        Rectangle {
            id: panel
            width: root.width
            height: Math.min(550, root.height - 120)
            y: Math.max(root.height, 338 + 20) - height
            color: AppTheme.primaryBackground
            radius: 30
            Rectangle { // square lower corners
                anchors.bottom: parent.bottom
                width: parent.width
                height: 30
                color: parent.color
            }

            Flickable {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.topMargin: 30
                anchors.bottomMargin: 20
                contentHeight: content.implicitHeight
                clip: true

                ColumnLayout {
                    id: content
                    width: parent.width
                    spacing: 0

                    Text {
                        Layout.preferredWidth: root.width * 0.7
                        text: root.model.nomeCliente
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 18, 600).font
                        color: AppTheme.primaryText
                    }
                    Text {
                        text: "-"
                        font: AppTheme.bodySmall.override("Montserrat", undefined, 16, 300).font
                    }
                    Row {
                        Layout.topMargin: 15
                        spacing: 8
                        Chip { width: 105; iconName: "place"; label: "2,5 km" }
                        Chip { width: 75; iconName: "wifi"; label: "Wifi" }
                        Chip { width: 120; iconName: "directions_car"; label: "Estacionamento" }
                    }
                    RowLayout {
                        Layout.topMargin: 12
                        spacing: 8
                        AppIcon { Layout.alignment: Qt.AlignBottom; name: "trending_up"; color: AppTheme.secondaryText }
                        Text {
                            Layout.alignment: Qt.AlignBottom
                            Layout.topMargin: 30
                            text: "Vivor"
                            font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 18, 600).font
                        }
                    }
                    Flickable {
                        Layout.topMargin: 8
                        Layout.fillWidth: true
                        Layout.preferredHeight: 116 + 8
                        contentWidth: cards.implicitWidth + 8
                        flickableDirection: Flickable.HorizontalFlick
                        clip: true
                        Row {
                            id: cards
                            spacing: 10
                            VivorCard { card: root.model.empresaCard }
                            VivorCard { card: root.model.mercadoCard }
                        }
                    }
                    Text {
                        Layout.topMargin: 30
                        text: "Consultas - Serasa/SPC/Boa Vista"
                        font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 18, 600).font
                    }
                    Flickable {
                        Layout.topMargin: 12
                        Layout.fillWidth: true
                        Layout.preferredHeight: 120
                        contentWidth: tiles.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        clip: true
                        Row {
                            id: tiles
                            spacing: 20
                            Tile { picture: "sales2.jpeg"; caption: "Serasa" }
                            Tile { picture: "sales3.jpeg"; caption: "Boa Vista" }
                            Tile { picture: "sales4.jpeg"; caption: "Vivor Serasa" }
                        }
                    }
                    Item { Layout.preferredHeight: 40 }
                }
            }
        }
    }
}
