import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Tab "Entrar": e-mail and password, "Login", "Esqueceu sua senha?" and, on narrow
// windows, the biometric switch.
Item {
    id: root

    required property LoginModel model
    // (named style, family, size, weight, colour) -> textStyle, from the page.
    required property var styleOf

    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        spacing: 16

        LoginTextField {
            id: email
            objectName: "signInEmail"
            Layout.alignment: Qt.AlignHCenter
            label: "Email"
            text: root.model.emailAddressLoginText
            onTextEdited: root.model.emailAddressLoginText = text
            inputMethodHints: Qt.ImhEmailCharacters | Qt.ImhNoAutoUppercase
            trailingIcon: "clear"
            trailingIconDescription: "Limpar email"
            trailingIconVisible: root.model.emailClearVisible
            onTrailingIconClicked: root.model.clearEmailLogin()
            onGo: login.trigger()
            KeyNavigation.tab: password
        }

        LoginTextField {
            id: password
            objectName: "signInPassword"
            Layout.alignment: Qt.AlignHCenter
            label: "Senha"
            text: root.model.passwordLoginText
            onTextEdited: root.model.passwordLoginText = text
            echoMode: root.model.passwordLoginVisibility ? TextInput.Normal : TextInput.Password
            trailingIcon: root.model.passwordLoginVisibility ? "visibility" : "visibility_off"
            trailingIconDescription: root.model.passwordLoginVisibility ? "Ocultar senha" : "Mostrar senha"
            onTrailingIconClicked: root.model.passwordLoginVisibility = !root.model.passwordLoginVisibility
            onGo: login.trigger()
            KeyNavigation.tab: login
        }

        AppButton {
            id: login
            objectName: "loginButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 230
            Layout.preferredHeight: 50
            text: "Login"
            color: AppTheme.secondary
            elevation: 3
            textStyle: root.styleOf(AppTheme.titleSmall, "Lexend Deca", 16, 500, "white")
            pressAction: () => new Promise(resolve => root.model.runSignIn(resolve))
        }

        AppButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 170
            Layout.preferredHeight: 40
            text: "Esqueceu sua senha?"
            color: "transparent"
            textStyle: root.styleOf(AppTheme.bodySmall, "Lexend Deca", 14, 400, "white")
            pressAction: () => root.model.forgotPassword()
        }

        // Narrow windows only; drawn faded because nothing signs in with it yet.
        Loader {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 300
            active: root.model.biometricRowShown(Window.width)
            visible: active
            sourceComponent: Rectangle {
                implicitHeight: 64
                radius: 12
                color: "white"
                opacity: 0.4
                Component.onCompleted: root.model.initSwitchListTileValue()

                ColumnLayout {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        text: "Biometria"
                        font: root.styleOf(AppTheme.titleMedium, "Montserrat", 16, 600, undefined).font
                        color: AppTheme.primaryText
                    }
                    Text {
                        text: "Login com Imp. Digital"
                        font: root.styleOf(AppTheme.labelMedium, "Montserrat", 12, 500, undefined).font
                        color: AppTheme.info
                    }
                }
                Switch {
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    checked: root.model.switchListTileValue === true
                    onToggled: root.model.setSwitchListTileValue(checked)
                    Accessible.name: "Biometria"
                    Accessible.onPressAction: toggle()
                }
            }
        }
    }
}
