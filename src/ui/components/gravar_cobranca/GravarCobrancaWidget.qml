import QtQuick
import Vexo

// Bottom-sheet component: records the automated WhatsApp collection of one title.
Item {
    id: root

    // codcli, telcob, numtransvenda, duplic, prest, codfilial (texts).
    property var parameters: ({})
    readonly property GravarCobrancaModel model: GravarCobrancaModel {}
    PageModelLifecycle { model: root.model }

    width: parent ? parent.width : 400
    implicitHeight: 350 + 120

    onParametersChanged: model.setTitle(parameters)

    RecordActionPanel {
        objectName: "gravarCobrancaPanel"
        y: 60
        width: parent.width
        height: 350
        cancelAction: () => root.model.cancel()
        // Returns a promise so the button shows its spinner while the chain runs.
        recordAction: () => new Promise(resolve => root.model.runRecord(resolve))
    }
}
