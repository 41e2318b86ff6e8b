import QtQuick
import QtQuick.Dialogs
import Vexo

// The desktop's stand-ins for the phone's share sheet and picture picker: place one over
// the main window. While it exists, sharing a file shows its sheet ("Salvar cópia...",
// "Abrir no aplicativo de PDF", "Copiar arquivo") and picking a picture opens a file dialog.
Item {
    id: root

    property string sharedPath
    property string sharedType
    readonly property alias shareSheet: shareSheet

    anchors.fill: parent
    Component.onCompleted: {
        DesktopFileShare.install()
        DesktopImagePicker.install()
    }

    Connections {
        target: DesktopFileShare
        function onShareRequested(path, mimeType) {
            root.sharedPath = path
            root.sharedType = mimeType
            shareSheet.open()
        }
    }
    Connections {
        target: DesktopImagePicker
        function onPickRequested() { pictureDialog.open() }
    }

    FileDialog {
        id: pictureDialog
        title: "Escolha uma imagem"
        acceptLabel: "Abrir"
        rejectLabel: "Cancelar"
        fileMode: FileDialog.OpenFile
        currentFolder: DesktopImagePicker.startFolder
        nameFilters: ["Imagens (*.png *.jpg *.jpeg *.gif *.webp *.bmp)", "Todos os arquivos (*)"]
        onAccepted: DesktopImagePicker.picked(selectedFile)
        onRejected: DesktopImagePicker.cancelled()
    }

    FileDialog {
        id: saveDialog
        title: "Salvar cópia"
        acceptLabel: "Salvar"
        rejectLabel: "Cancelar"
        fileMode: FileDialog.SaveFile
        currentFile: DesktopFileShare.suggestedCopy(root.sharedPath)
        nameFilters: ["PDF (*.pdf)", "Todos os arquivos (*)"]
        onAccepted: DesktopFileShare.saveCopy(root.sharedPath, selectedFile)
    }

    AppBottomSheet {
        id: shareSheet
        contentItem: Rectangle {
            implicitHeight: choices.implicitHeight + 16
            color: "#F5F5F5"
            Column {
                id: choices
                width: parent.width
                topPadding: 8
                Text {
                    width: parent.width
                    height: 44
                    text: "Compartilhar " + root.sharedPath.substring(root.sharedPath.lastIndexOf("/") + 1)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppTheme.bodyMedium.override("Roboto", "#A6111417", 18, 500).font
                    color: "#A6111417"
                }
                Repeater {
                    model: [
                        { label: "Salvar cópia...", act: () => saveDialog.open() },
                        { label: "Abrir no aplicativo de PDF", act: () => DesktopFileShare.openWithDefaultApp(root.sharedPath) },
                        { label: "Copiar arquivo", act: () => DesktopFileShare.copyToClipboard(root.sharedPath, root.sharedType) }
                    ]
                    delegate: Rectangle {
                        required property var modelData
                        width: choices.width
                        height: 52
                        color: area.containsMouse ? "#E8E8E8" : "transparent"
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.onPressAction: area.clicked(null)
                        Rectangle { width: parent.width; height: 1; color: "#DDDDDD" }
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData.label
                            font: AppTheme.bodyMedium.override("Roboto", "#111417", 18, 600).font
                            color: "#111417"
                        }
                        MouseArea {
                            id: area
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                shareSheet.close()
                                parent.modelData.act()
                            }
                        }
                    }
                }
            }
        }
    }
}
