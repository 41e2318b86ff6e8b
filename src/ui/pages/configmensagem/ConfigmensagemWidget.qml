import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Route "configmensagem": edits the company's WhatsApp collection template.
Rectangle {
    id: root

    readonly property ConfigmensagemModel model: ConfigmensagemModel {}
    PageModelLifecycle { model: root.model }

    color: AppTheme.primaryBackground
    Accessible.name: "Configuração Mensagem"
    Component.onCompleted: model.start()

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    Spinner {
        objectName: "pageSpinner"
        anchors.centerIn: parent
        width: 50
        height: 50
        visible: !root.model.loaded
    }

    Item {
        anchors.fill: parent
        visible: root.model.loaded

        CollectionAppBar {
            id: bar
            title: "Configuração Mensagem"
            barColor: AppTheme.accent1
            backAction: () => root.model.goBack()
        }

        ColumnLayout {
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            spacing: 16

            ScrollView {
                Layout.fillWidth: true
                // Up to 20 lines high, then it scrolls.
                Layout.preferredHeight: Math.min(editor.implicitHeight, 20 * editor.font.pixelSize * 1.4 + 24)
                TextArea {
                    id: editor
                    objectName: "templateEditor"
                    text: root.model.templateText
                    placeholderText: "Edite sua mensagem"
                    wrapMode: TextEdit.Wrap
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.primaryText
                    Accessible.name: "Edite sua mensagem"
                    onTextChanged: if (text !== root.model.templateText) root.model.templateText = text
                    Component.onCompleted: forceActiveFocus()
                    background: Rectangle {
                        radius: 8
                        color: "white"
                        border.width: 2
                        border.color: editor.activeFocus ? AppTheme.primary : AppTheme.accent3
                    }
                }
            }

            AppButton {
                objectName: "saveButton"
                Layout.alignment: Qt.AlignHCenter
                text: "Salvar"
                implicitWidth: 200
                implicitHeight: 44
                color: AppTheme.secondary
                textStyle: AppTheme.bodyMedium.override("Outfit", "white")
                pressAction: () => new Promise(resolve => root.model.runSave(resolve))
            }
        }
    }
}
