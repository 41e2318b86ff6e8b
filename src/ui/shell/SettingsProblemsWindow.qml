import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// Shown instead of the app when its settings cannot be used: what is wrong and where the
// settings live. Deliberately plain: nothing of the app is running behind it.
ApplicationWindow {
    id: window

    required property var problems
    required property string settingsFile

    title: "Aplicativo para análise de cobrança do ERP Winthor"
    width: 760
    height: 420
    visible: true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            text: "As configurações do aplicativo estão incompletas"
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Corrija os itens abaixo no arquivo " + window.settingsFile
                  + " ou nas variáveis de ambiente correspondentes e abra o aplicativo novamente."
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: window.problems
            delegate: Label {
                required property string modelData
                width: ListView.view.width
                wrapMode: Text.Wrap
                text: "• " + modelData
            }
        }
        Button {
            Layout.alignment: Qt.AlignRight
            text: "Fechar"
            onClicked: Qt.quit()
            Accessible.onPressAction: Qt.quit()
        }
    }
}
