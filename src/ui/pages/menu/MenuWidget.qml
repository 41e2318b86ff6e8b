import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Route "Menu": the signed-in user's home. Greets the user and leads to the collections,
// the reports and the profile.
Rectangle {
    id: root

    readonly property MenuModel model: MenuModel {}
    PageModelLifecycle { model: root.model }

    color: AppTheme.primaryBackground
    Accessible.name: "Menu"
    Component.onCompleted: Qt.callLater(model.runStart)

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    // Top bar: profile button and greeting, title, logo.
    Rectangle {
        id: bar
        width: parent.width
        height: 84
        color: AppTheme.primaryBackground

        ColumnLayout {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            AppIconButton {
                Layout.alignment: Qt.AlignHCenter
                buttonSize: 48
                borderRadius: 24
                fillColor: "white"
                iconName: "person"
                iconColor: AppTheme.primaryText
                accessibleName: "Perfil"
                pressAction: () => root.model.openProfile()
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 120
                objectName: "greeting"
                text: root.model.greeting
                elide: Text.ElideRight
                font: AppTheme.bodyMedium.override("Montserrat", undefined, 7, 500).font
                color: AppTheme.primaryText
            }
        }

        Text {
            anchors.centerIn: parent
            text: "Vexo Vivor"
            font: AppTheme.headlineMedium.override("Montserrat", AppTheme.primaryText, 24, 600).font
            color: AppTheme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Rectangle {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            height: 52
            radius: 12
            color: "#DCDCDC"
            Image {
                anchors.centerIn: parent
                width: 40
                height: 40
                source: AppTheme.image("logoGrande_(1).png")
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
        }
    }

    component MenuCard: Rectangle {
        id: card
        property string iconName
        property bool brandIcon: false
        property string title
        property string subtitle
        // No action: the card is shown but cannot be tapped.
        property var action
        readonly property bool tappable: typeof action === "function"

        Layout.fillWidth: true
        Layout.preferredHeight: 88
        radius: 12
        color: "white"
        border.color: "#1A000000"
        border.width: 1
        activeFocusOnTab: tappable
        Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
        Accessible.name: title
        Accessible.description: subtitle
        Accessible.onPressAction: if (tappable) action()
        Keys.onReturnPressed: if (tappable) action()
        Keys.onEnterPressed: if (tappable) action()

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 16
            AppIcon {
                // Glyphs differ in width; the titles line up all the same.
                Layout.preferredWidth: size
                name: card.iconName
                family: card.brandIcon ? AppTheme.brandIconFamily : AppTheme.iconFamily
                size: 32
                color: AppTheme.primaryText
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: card.title
                    font: AppTheme.headlineSmall.override("Montserrat", undefined, 20, 600).font
                    color: AppTheme.primaryText
                }
                Text {
                    Layout.fillWidth: true
                    text: card.subtitle
                    elide: Text.ElideRight
                    font: AppTheme.bodySmall.override("Montserrat", undefined, 11, 500).font
                    color: AppTheme.secondaryText
                }
            }
            AppIcon {
                name: "chevron_right"
                size: 24
                color: AppTheme.secondaryText
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: card.tappable
            cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: card.action()
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: cards.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: cards
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            MenuCard {
                iconName: "edit"
                title: "Cadastros"
                subtitle: "Consulta cadastro Receita Federal"
            }
            MenuCard {
                iconName: "\uf232"
                brandIcon: true
                title: "Cobranças"
                subtitle: "Envio de Cobranças"
                action: () => root.model.openCollections()
            }
            MenuCard {
                iconName: "bar_chart"
                title: "Vivor Clientes"
                subtitle: "Vivor e Pontualidade"
            }
            MenuCard {
                iconName: "person_search"
                title: "Relatórios"
                subtitle: "Relatórios e Acompanhamento"
                action: () => root.model.openReports()
            }
        }
    }
}
