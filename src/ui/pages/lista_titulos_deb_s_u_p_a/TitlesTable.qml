import QtQuick
import Vexo

// The open titles as an AppDataTable: number, amount, due date, collections made, and
// the two row actions. Rows alternate white and light grey and cannot be selected.
AppDataTable {
    id: table

    property ListaTitulosDebSUPAModel model

    controller: model ? model.tableController : null
    items: model ? model.titles : []
    headingRowHeight: 30
    columnSpacing: 10
    borderRadius: 8
    verticalDividerThickness: 2
    rowColor: function (item, row) { return row % 2 === 0 ? "white" : AppTheme.primaryBackground }

    readonly property font cellFont: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 9, 500).font

    columns: [
        AppDataTableColumn {
            label: "Duplic"
            width: 55
            delegate: Text {
                objectName: "duplicCell"
                text: modelData ? modelData.duplic : ""
                font: table.cellFont
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        },
        AppDataTableColumn {
            label: "Valor"
            width: 68
            delegate: Text {
                objectName: "valorCell"
                text: modelData ? modelData.valor : ""
                font: table.cellFont
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        },
        AppDataTableColumn {
            label: "Dt. Venc."
            width: 69
            delegate: Text {
                objectName: "dtvencCell"
                text: modelData ? modelData.dtvenc : ""
                font: table.cellFont
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        },
        AppDataTableColumn {
            label: "Qtde. Cob."
            width: 40
            delegate: Text {
                objectName: "cobrancasCell"
                text: modelData ? modelData.cobrancas : ""
                font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 10, 500).font
                verticalAlignment: Text.AlignVCenter
            }
        },
        AppDataTableColumn {
            iconName: "chat"
            width: 40
            delegate: AppIconButton {
                objectName: "sendButton"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                iconFamily: AppTheme.brandIconFamily
                iconName: "\uf232"
                iconColor: "#25D366"
                buttonSize: 36
                accessibleName: "Enviar cobrança por WhatsApp"
                pressAction: () => table.model.runSendMessage(row)
            }
        },
        AppDataTableColumn {
            iconName: "calendar_today"
            width: 38
            delegate: AppIconButton {
                objectName: "manualButton"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                iconName: "calendar_today"
                iconColor: AppTheme.primaryText
                buttonSize: 36
                accessibleName: "Registrar cobrança manual"
                pressAction: () => table.model.openManualRecord(row)
            }
        }
    ]
}
