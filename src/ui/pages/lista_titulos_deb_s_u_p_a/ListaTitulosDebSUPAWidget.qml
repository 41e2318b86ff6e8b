import QtQuick
import QtQuick.Controls.Basic
import Vexo

// Route "ListaTitulosDebSUPA": the open titles of one customer in a paged table. Each row
// sends the collection message (WhatsApp logo) or opens the manual record (calendar).
Rectangle {
    id: root

    // Route parameters (set by the page stack before the page completes).
    property var codcli
    property var cliente
    property var cnpjcliente
    property var telcob
    property var telcobformatado
    property var datainicio
    property var datafim

    readonly property ListaTitulosDebSUPAModel model: ListaTitulosDebSUPAModel {
        codcli: root.codcli
        cliente: root.cliente
        cnpjcliente: root.cnpjcliente
        telcob: root.telcob
        telcobformatado: root.telcobformatado
    }
    PageModelLifecycle { model: root.model }

    color: model.templateAnswered ? AppTheme.primaryBackground : "white"
    Accessible.name: "Lista de Títulos"
    Component.onCompleted: model.runRebuild()

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    Connections {
        target: root.model
        function onAutomatedRecordRequested(parameters) {
            automatedSheet.createObject(root, { parameters: parameters }).open()
        }
        function onManualRecordRequested(parameters) {
            manualSheet.createObject(root, { parameters: parameters }).open()
        }
    }

    // The whole screen waits for the template.
    Spinner {
        objectName: "pageSpinner"
        anchors.centerIn: parent
        width: 50
        height: 50
        visible: !root.model.templateAnswered
    }

    Item {
        anchors.fill: parent
        visible: root.model.templateAnswered

        CollectionAppBar {
            id: bar
            title: "Lista de Títulos"
            backAction: () => root.model.goBack()
            actionIcon: "settings"
            actionName: "Configurar mensagem"
            action: () => root.model.openTemplateEditor()
        }

        Item {
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.topMargin: 12

            Spinner {
                objectName: "titlesSpinner"
                anchors.centerIn: parent
                width: 50
                height: 50
                visible: !root.model.titlesAnswered
            }

            // Built with the first answer, so the pager starts from the real row count.
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.width * 0.95
                height: Math.min(parent.height - 12, item ? item.implicitHeight : 0)
                active: root.model.titlesAnswered
                sourceComponent: TitlesTable {
                    objectName: "titlesTable"
                    model: root.model
                }
            }
        }
    }

    Component {
        id: automatedSheet
        CollectionSheet {
            id: sheet
            property var parameters
            onClosed: {
                root.model.sheetClosed()
                sheet.destroy()
            }
            GravarCobrancaWidget { parameters: sheet.parameters }
        }
    }
    Component {
        id: manualSheet
        CollectionSheet {
            id: sheet
            property var parameters
            onClosed: {
                root.model.sheetClosed()
                sheet.destroy()
            }
            GravarCobrancaAvulsaWidget { parameters: sheet.parameters }
        }
    }
}
