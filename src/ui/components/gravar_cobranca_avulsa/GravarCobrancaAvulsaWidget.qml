import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Bottom-sheet component: records a manual collection of one title with a status, the
// date of the next contact and a note.
Rectangle {
    id: root

    // codcli, numtransvenda, duplic, prest, codfilial, telcob (texts).
    property var parameters: ({})
    readonly property GravarCobrancaAvulsaModel model: GravarCobrancaAvulsaModel {}
    PageModelLifecycle { model: root.model }

    width: parent ? parent.width : 400
    implicitHeight: actions.y + actions.height
    color: AppTheme.primaryBackground

    onParametersChanged: model.setTitle(parameters)
    Component.onCompleted: {
        model.start()
        dateField.forceActiveFocus()
    }

    // Only the picker sets the date; what is typed is never read. After the picker closes
    // the field shows the picked day again.
    Connections {
        target: root.model
        function onDateChanged() {
            dateField.text = root.model.dateText
            dateField.cursorPosition = dateField.text.length
        }
    }

    Rectangle {
        id: inputs
        objectName: "inputPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: Math.min(399, parent.width - 24)
        height: 230
        radius: 12
        color: "white"

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                FilterField {
                    id: dateField
                    objectName: "dateField"
                    Layout.fillWidth: true
                    placeholderText: "Data Próx. Contato - DD/MM/AAAA"
                    dateMask: true
                    inputMethodHints: Qt.ImhDate
                }
                AppIconButton {
                    objectName: "datePickerButton"
                    iconName: "calendar_today"
                    iconColor: AppTheme.primaryText
                    accessibleName: "Escolher data"
                    pressAction: () => picker.open()
                }
            }

            Item {
                Layout.preferredWidth: 300
                Layout.preferredHeight: 40
                Spinner {
                    objectName: "statusSpinner"
                    anchors.centerIn: parent
                    width: 50
                    height: 50
                    visible: !root.model.statusLoaded
                }
                AppDropDown {
                    objectName: "statusDropDown"
                    anchors.fill: parent
                    visible: root.model.statusLoaded
                    controller: root.model.statusController
                    options: root.model.statusCodes
                    optionLabels: root.model.statusLabels
                    hintText: "Selecione o Status de Cobrança"
                    searchHintText: "Pesquise a filial..."
                }
            }

            TextArea {
                id: noteField
                objectName: "noteField"
                Layout.fillWidth: true
                Layout.preferredHeight: 70
                placeholderText: "Observação"
                wrapMode: TextEdit.Wrap
                font: AppTheme.bodyMedium.font
                Accessible.name: "Observação"
                onTextChanged: root.model.note = text
                background: Rectangle {
                    radius: 8
                    color: "white"
                    border.width: 1
                    border.color: noteField.activeFocus ? AppTheme.primary : AppTheme.accent3
                }
            }
        }
    }

    RecordActionPanel {
        id: actions
        anchors.top: inputs.bottom
        anchors.topMargin: 12
        width: parent.width
        height: 244
        recordVisible: root.model.canRecord
        cancelAction: () => root.model.cancel()
        recordAction: () => new Promise(resolve => root.model.runRecord(resolve))
    }

    AppDatePicker {
        id: picker
        initialDate: root.model.firstPickableDate
        firstDate: root.model.firstPickableDate
        lastDate: root.model.lastPickableDate
        onPicked: function (date) { root.model.datePickerClosed(date) }
        onCancelled: root.model.datePickerClosed(new Date(NaN))
    }
}
