import QtQuick
import QtQuick.Layouts
import Vexo

// Onboarding step 2, in its sheet: pick the ERP user linked to the signed-in e-mail, then
// "Gravar".
Rectangle {
    id: root

    readonly property OnboardStep2Model model: OnboardStep2Model {}
    PageModelLifecycle { model: root.model }

    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight + 48
    height: implicitHeight
    radius: 16
    color: "white"
    Component.onCompleted: model.runLoad()

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        spacing: 16

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: root.model.loadingRoute
            implicitWidth: 50
            implicitHeight: 50
            color: AppTheme.accent1
        }

        ColumnLayout {
            visible: !root.model.loadingRoute
            spacing: 16

            OnboardingTexts {
                Layout.alignment: Qt.AlignHCenter
                title: "2 - Selecione o Usuário"
                subtitle: "Selecione o Usuário vinculado ao seu e-mail"
            }

            Spinner {
                Layout.alignment: Qt.AlignHCenter
                visible: root.model.loadingUsers
                implicitWidth: 50
                implicitHeight: 50
                color: AppTheme.accent1
            }

            AppDropDown {
                objectName: "userDropDown"
                Layout.alignment: Qt.AlignHCenter
                visible: !root.model.loadingUsers
                implicitWidth: 300
                implicitHeight: 50
                controller: root.model.dropDownValueController
                options: root.model.userCodes
                optionLabels: root.model.userNames
                hintText: "Selecione o USUÁRIO.."
                searchHintText: "Procure seu RCA..."
                borderColor: AppTheme.secondaryText
                Accessible.name: "Usuário"
                onChanged: function (value) { root.model.choose(value) }
            }

            AppButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "gravarButton"
                visible: root.model.showGravar
                text: "Gravar"
                color: AppTheme.primaryText
                implicitWidth: 170
                implicitHeight: 44
                textStyle: AppTheme.titleSmall.override("Lexend Deca", "white", 16, 500)
                pressAction: () => new Promise(resolve => root.model.runGravar(resolve))
            }
        }
    }
}
