import QtQuick
import QtQuick.Layouts
import Vexo

// The lower part of both recording sheets: handle, title, the warning to record only a
// message that was really sent, and the "Cancelar" / "Gravar" buttons.
Rectangle {
    id: root

    property var cancelAction
    property var recordAction
    property bool recordVisible: true

    color: "white"
    radius: 16
    implicitHeight: content.implicitHeight + 32

    // The bottom corners stay square: a plain block over them.
    Rectangle {
        id: squareBottom
        anchors.bottom: parent.bottom
        width: parent.width
        height: 16
        color: parent.color
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 60
            height: 4
            radius: 2
            color: AppTheme.accent3
        }
        Text {
            Layout.fillWidth: true
            text: "Gravar Cobrança no Winthor"
            font: AppTheme.headlineSmall.override("Outfit").font
            color: AppTheme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            text: "Um registro da cobrança será incluído no winthor, somente salvar se o resultado do envio da mensagem foi realizado com sucesso."
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall.font
            color: AppTheme.secondaryText
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            AppButton {
                objectName: "cancelButton"
                text: "Cancelar"
                implicitWidth: 150
                implicitHeight: 50
                color: AppTheme.accent3
                textStyle: AppTheme.bodyMedium.override("Outfit", AppTheme.primaryText)
                pressAction: root.cancelAction
            }
            AppButton {
                objectName: "recordButton"
                visible: root.recordVisible
                text: "Gravar"
                implicitWidth: 150
                implicitHeight: 50
                color: AppTheme.secondary
                textStyle: AppTheme.bodyMedium.override("Outfit", "white")
                pressAction: root.recordAction
            }
        }
    }
}
