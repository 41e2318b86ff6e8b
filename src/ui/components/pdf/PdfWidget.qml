import QtQuick
import QtQuick.Layouts
import Vexo

// The report with its two actions: "Voltar" closes the PDF page, "Compartilhar" shares the
// file as `nome` + ".pdf".
Item {
    id: root

    property var file
    property string nome
    // Handed down by the page, which owns and releases it.
    property PdfModel model
    readonly property alias viewer: viewer
    readonly property alias shareButton: shareButton

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 24
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Item { Layout.fillWidth: true }
            AppButton {
                text: "Voltar"
                iconName: "arrow_back"
                iconSize: 15
                textStyle: AppTheme.titleSmall.withColor("white")
                color: AppTheme.secondaryText
                elevation: 3
                leftPadding: 24
                rightPadding: 24
                radius: 8
                pressAction: () => { if (root.model) root.model.back() }
            }
            Item { Layout.fillWidth: true }
            AppButton {
                id: shareButton
                text: "Compartilhar"
                iconName: "share"
                iconSize: 15
                textStyle: AppTheme.titleSmall.withColor("white")
                color: AppTheme.secondary
                elevation: 3
                leftPadding: 24
                rightPadding: 24
                radius: 8
                enabled: root.model !== null && root.file !== undefined && root.file !== null
                pressAction: () => new Promise(resolve => root.model.runShare(root.file, root.nome, resolve))
            }
            Item { Layout.fillWidth: true }
        }

        AppPdfViewer {
            id: viewer
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 4
            fileBytes: root.file ? root.file.bytes : undefined
        }
    }
}
