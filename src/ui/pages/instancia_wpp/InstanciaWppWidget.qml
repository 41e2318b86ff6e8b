import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Route "InstanciaWpp": the company's WhatsApp sending instance.
Rectangle {
    id: root

    readonly property InstanciaWppModel model: InstanciaWppModel {}
    PageModelLifecycle { model: root.model }

    color: "white"
    Accessible.name: "Instância WhatsApp"
    Component.onCompleted: Qt.callLater(model.runStart)

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    component Entrance: AnimationInfo {
        property int start: 1
        property real fromScale: 1
        property real fromY: 0
        AnimationEffect { kind: AnimationEffect.Visibility; delay: 0; duration: start; from: false; to: true }
        AnimationEffect { kind: AnimationEffect.Fade; delay: start; duration: 600; easing.type: Easing.InOutQuad; from: 0; to: 1 }
        AnimationEffect { kind: AnimationEffect.Move; delay: start; duration: 600; from: Qt.point(0, fromY); to: Qt.point(0, 0) }
        AnimationEffect { kind: AnimationEffect.Scale; delay: start; duration: 600; from: fromScale; to: 1 }
    }

    Spinner {
        objectName: "pageSpinner"
        anchors.centerIn: parent
        width: 50
        height: 50
        visible: !root.model.loaded
    }

    Loader {
        anchors.fill: parent
        active: root.model.loaded
        sourceComponent: loadedView
    }

    Component {
        id: loadedView
        Item {
            AppIconButton {
                id: closeButton
                objectName: "closeButton"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                iconName: "close"
                accessibleName: "Fechar"
                pressAction: () => root.model.close()
            }

            Flickable {
                anchors.top: closeButton.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                contentHeight: column.height + 24
                clip: true

                Column {
                    id: column
                    x: 16
                    width: parent.width - 32
                    spacing: 12

                    PageLoadAnimator {
                        objectName: "cardOnPageLoadAnimation"
                        anchors.horizontalCenter: parent.horizontalCenter
                        info: Entrance { fromScale: 0.6 }
                        Rectangle {
                            width: 120
                            height: 120
                            radius: 60
                            color: AppTheme.accent3
                            Image {
                                anchors.centerIn: parent
                                width: 100
                                height: 100
                                source: root.model.profilePictureUrl
                                fillMode: Image.PreserveAspectCrop
                                Accessible.name: "Foto do perfil"
                            }
                        }
                    }
                    PageLoadAnimator {
                        anchors.horizontalCenter: parent.horizontalCenter
                        info: Entrance { fromY: 20 }
                        Text {
                            objectName: "profileName"
                            text: root.model.profileName
                            font: AppTheme.headlineSmall.font
                            color: AppTheme.primaryText
                        }
                    }
                    PageLoadAnimator {
                        anchors.horizontalCenter: parent.horizontalCenter
                        info: Entrance { fromY: 20 }
                        Text {
                            objectName: "instanceName"
                            text: root.model.instanceName
                            font: AppTheme.titleSmall.font
                            color: AppTheme.secondary
                        }
                    }
                    PageLoadAnimator {
                        width: parent.width
                        info: Entrance { fromY: 20 }
                        Rectangle {
                            x: 24
                            width: column.width - 48
                            height: 1
                            color: AppTheme.accent3
                        }
                    }
                    PageLoadAnimator {
                        objectName: "ativoPanel"
                        width: parent.width
                        info: Entrance { fromY: 60 }
                        InstanciaPanel {
                            width: column.width
                            iconName: "power_settings_new"
                            Text {
                                Layout.fillWidth: true
                                text: "Ativo"
                                font: AppTheme.bodyMedium.font
                                color: AppTheme.primaryText
                            }
                            Switch {
                                objectName: "ativoSwitch"
                                checked: root.model.ativo
                                onToggled: root.model.ativo = checked
                                Accessible.name: "Ativo"
                            }
                        }
                    }
                    PageLoadAnimator {
                        objectName: "detalhesPanel"
                        width: parent.width
                        info: Entrance { start: 200; fromY: 60 }
                        InstanciaPanel {
                            width: column.width
                            iconName: "person_outline"
                            Text {
                                Layout.fillWidth: true
                                text: "Detalhes da Instância"
                                font: AppTheme.bodyMedium.font
                                color: AppTheme.primaryText
                            }
                        }
                    }
                    PageLoadAnimator {
                        objectName: "configuracoesPanel"
                        width: parent.width
                        info: Entrance { start: 300; fromY: 60 }
                        InstanciaPanel {
                            width: column.width
                            iconName: "settings"
                            Text {
                                Layout.fillWidth: true
                                text: "Configurações"
                                font: AppTheme.bodyMedium.font
                                color: AppTheme.primaryText
                            }
                        }
                    }
                    PageLoadAnimator {
                        objectName: "chavePanel"
                        width: parent.width
                        info: Entrance { start: 300; fromY: 60 }
                        InstanciaPanel {
                            width: column.width
                            iconName: "vpn_key"
                            TextField {
                                objectName: "keyField"
                                Layout.fillWidth: true
                                placeholderText: "Chave de Acesso"
                                echoMode: TextInput.Password
                                text: root.model.keyText
                                onTextEdited: root.model.keyText = text
                                Accessible.name: "Chave de Acesso"
                            }
                        }
                    }
                }
            }
        }
    }
}
