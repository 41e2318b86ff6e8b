import QtQuick
import QtQuick.Layouts
import Vexo

// Route "pdfpage": a report shown from memory, with sharing.
Rectangle {
    id: root

    property var pdf
    property string nome
    readonly property PdfpageModel model: PdfpageModel {}
    PageModelLifecycle { model: root.model }
    readonly property alias pdfWidget: pdfWidget

    color: AppTheme.primaryBackground
    Accessible.name: "Relatório"

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 32
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: AppTheme.secondaryText
            z: 1
            AppIconButton {
                id: backButton
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                buttonSize: 60
                borderRadius: 30
                iconName: "arrow_back"
                iconSize: 30
                iconColor: "white"
                accessibleName: "Voltar"
                pressAction: () => root.model.back()
            }
            Text {
                anchors.left: backButton.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Relatório"
                font: AppTheme.headlineMedium.override("Montserrat", "white", 22, 400).font
                color: "white"
            }
        }

        PdfWidget {
            id: pdfWidget
            Layout.fillWidth: true
            Layout.fillHeight: true
            file: root.pdf
            nome: root.nome
            model: root.model.pdfModel
        }
    }
}
