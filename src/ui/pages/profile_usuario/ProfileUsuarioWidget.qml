import QtQuick
import QtQuick.Layouts
import Vexo

// Route "ProfileUsuario": the user's ERP identity, company and photo, and the way out.
Rectangle {
    id: root

    readonly property ProfileUsuarioModel model: ProfileUsuarioModel {}
    PageModelLifecycle { model: root.model }
    readonly property alias sourceSheet: sourceSheet

    color: "#57636C"
    Accessible.name: "Perfil RCA"
    Component.onCompleted: model.runRefreshRow()

    // The photo upload starts with the choice of the source.
    function startUpload() {
        sourceSheet.chosen = -1
        sourceSheet.open()
    }

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    Spinner {
        anchors.centerIn: parent
        width: 50
        height: 50
        visible: root.model.loading
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !root.model.loading

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: "#57636C"
            AppIconButton {
                id: backButton
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                iconName: "arrow_back"
                iconColor: "white"
                accessibleName: "Voltar"
                pressAction: () => root.model.back()
            }
            Text {
                anchors.left: backButton.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Perfil RCA"
                font: AppTheme.headlineMedium.override("Montserrat", "white", 22, 400).font
                color: "white"
            }
        }

        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            implicitWidth: 100 + 22
            implicitHeight: 100

            Rectangle {
                id: photoCircle
                width: 100
                height: 100
                radius: 50
                color: "white"
                clip: true
                Image {
                    id: photo
                    anchors.fill: parent
                    anchors.margins: 2
                    source: root.model.photoUrl
                    fillMode: Image.PreserveAspectCrop
                    visible: status === Image.Ready
                }
                // A square masked round: its corners painted in the page's colour.
                RoundedCornerMask {
                    anchors.fill: parent
                    radius: 50
                    color: root.color
                }
                AppIcon { // placeholder while there is no photo
                    anchors.centerIn: parent
                    name: "person"
                    size: 64
                    color: "#C8C8C8"
                    visible: photo.status !== Image.Ready
                }
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 22
                color: "white"
                border.width: 4
                border.color: "#9E9E9E"
                Accessible.role: Accessible.Button
                Accessible.name: "Enviar foto"
                Accessible.onPressAction: root.startUpload()
                Image {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    source: AppTheme.image("pngtree-vector-add-icon-png-image_956621[2].jpg")
                    fillMode: Image.PreserveAspectFit
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.startUpload() }
            }
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            text: root.model.identityLine
            font: AppTheme.bodyMedium.override("Montserrat", "#1C4494", 20, 600).font
            color: "#1C4494"
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            text: root.model.companyName
            font: AppTheme.bodyMedium.override("Montserrat", "#E0E3E7", 16, 400).font
            color: "#E0E3E7"
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            spacing: 32
            Repeater {
                model: [["work", "Menu 1"], ["notifications", "Menu 2"], ["help_outline", "Menu 3"]]
                ColumnLayout {
                    required property var modelData
                    spacing: 4
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 44; height: 44; radius: 22
                        color: "white"
                        AppIcon { anchors.centerIn: parent; name: parent.parent.modelData[0]; color: AppTheme.secondaryText }
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: parent.modelData[1]
                        font: AppTheme.bodySmall.override("Montserrat", "white", 12, 400).font
                        color: "white"
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 400
            Layout.topMargin: 16
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            radius: 16
            color: "white"
            Flickable {
                anchors.fill: parent
                anchors.margins: 8
                contentHeight: rows.implicitHeight
                clip: true
                ColumnLayout {
                    id: rows
                    width: parent.width
                    spacing: 0
                    Text {
                        Layout.margins: 12
                        text: "Informações do Usuário"
                        font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 20, 600).font
                    }
                    ProfileRow { iconName: "settings_phone"; title: "Contato"; action: "Visualizar Dados" }
                    ProfileRow {
                        iconName: "work"
                        title: root.model.companyLine
                        action: "Atualizar"
                        tappable: true
                        onTapped: root.model.redoOnboarding()
                    }
                    ProfileRow { iconName: "notifications_active"; title: "Alertas" }
                    ProfileRow {
                        iconName: "\uf232"
                        iconFamily: AppTheme.brandIconFamily
                        title: "WhatsApp\n"
                        tappable: true
                        onTapped: root.model.openWhatsApp()
                    }
                    ProfileRow {
                        iconName: "login"
                        title: "Sair (Logoff)"
                        action: "Sair"
                        tappable: true
                        onTapped: root.model.runSignOut()
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }

    AppBottomSheet {
        id: sourceSheet
        // The MediaSource picked, or -1 when the sheet closes without a choice.
        property int chosen: -1
        onClosed: root.model.runUploadPhoto(chosen)

        function choose(source) {
            chosen = source
            close()
        }

        contentItem: Rectangle {
            implicitHeight: sheetColumn.implicitHeight
            color: "#F5F5F5"
            Column {
                id: sheetColumn
                width: parent.width
                component Choice: Text {
                    property int source
                    width: sheetColumn.width
                    height: 56
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppTheme.bodyMedium.override("Roboto", "#111417", 20, 600).font
                    color: "#111417"
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: sourceSheet.choose(source)
                    MouseArea { anchors.fill: parent; onClicked: sourceSheet.choose(parent.source) }
                }
                component Divider: Rectangle { width: sheetColumn.width; height: 1; color: "#DDDDDD" }
                Text {
                    width: parent.width
                    height: 56
                    text: "Sucesso!"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppTheme.bodyMedium.override("Roboto", "#A6111417", 20, 500).font
                    color: "#A6111417"
                }
                Divider {}
                Choice { text: "Galeria"; source: 0 }
                Divider {}
                Choice { text: "Câmera"; source: 2 }
                Divider {}
                Item { width: 1; height: 10 }
            }
        }
    }
}
