import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Tab "Cadastrar": e-mail, password and its confirmation, "Ciar Conta", and the other
// sign-up options drawn as badges (not tappable).
Item {
    id: root

    required property LoginModel model
    required property var styleOf

    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        spacing: 16

        LoginTextField {
            id: email
            objectName: "signUpEmail"
            Layout.alignment: Qt.AlignHCenter
            label: "Email"
            text: root.model.emailAddressText
            onTextEdited: root.model.emailAddressText = text
            inputMethodHints: Qt.ImhEmailCharacters | Qt.ImhNoAutoUppercase
            onGo: create.trigger()
            KeyNavigation.tab: password
        }

        LoginTextField {
            id: password
            objectName: "signUpPassword"
            Layout.alignment: Qt.AlignHCenter
            label: "Senha"
            text: root.model.passwordText
            onTextEdited: root.model.passwordText = text
            echoMode: root.model.passwordVisibility ? TextInput.Normal : TextInput.Password
            trailingIcon: root.model.passwordVisibility ? "visibility" : "visibility_off"
            trailingIconDescription: root.model.passwordVisibility ? "Ocultar senha" : "Mostrar senha"
            onTrailingIconClicked: root.model.passwordVisibility = !root.model.passwordVisibility
            onGo: create.trigger()
            KeyNavigation.tab: confirm
        }

        LoginTextField {
            id: confirm
            objectName: "signUpConfirm"
            Layout.alignment: Qt.AlignHCenter
            label: "Confirme a senha"
            text: root.model.passwordConfirmText
            onTextEdited: root.model.passwordConfirmText = text
            echoMode: root.model.passwordConfirmVisibility ? TextInput.Normal : TextInput.Password
            trailingIcon: root.model.passwordConfirmVisibility ? "visibility" : "visibility_off"
            trailingIconDescription: root.model.passwordConfirmVisibility ? "Ocultar confirmação" : "Mostrar confirmação"
            onTrailingIconClicked: root.model.passwordConfirmVisibility = !root.model.passwordConfirmVisibility
            onGo: create.trigger()
            KeyNavigation.tab: create
        }

        AppButton {
            id: create
            objectName: "createAccountButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 230
            Layout.preferredHeight: 50
            text: "Ciar Conta"
            color: AppTheme.secondary
            elevation: 3
            textStyle: root.styleOf(AppTheme.titleSmall, "Lexend Deca", 16, 500, "white")
            pressAction: () => new Promise(resolve => root.model.runSignUp(resolve))
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Ou use as demais opções para criar a conta"
            font: root.styleOf(AppTheme.labelMedium, "Montserrat", 12, 500, undefined).font
            color: "white"
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            Repeater {
                model: [
                    { glyph: "\uf1a0", brand: true, name: "Google" },
                    { glyph: "\uf179", brand: true, name: "Apple" },
                    { glyph: "\uf09a", brand: true, name: "Facebook" },
                    { glyph: "phone", brand: false, name: "Telefone" }
                ]
                delegate: Rectangle {
                    required property var modelData
                    width: 50
                    height: 50
                    radius: 25
                    color: "white"
                    Accessible.role: Accessible.Graphic
                    Accessible.name: modelData.name
                    AppIcon {
                        anchors.centerIn: parent
                        name: parent.modelData.glyph
                        family: parent.modelData.brand ? AppTheme.brandIconFamily : AppTheme.iconFamily
                        size: 24
                        color: AppTheme.primaryText
                    }
                }
            }
        }
    }
}
