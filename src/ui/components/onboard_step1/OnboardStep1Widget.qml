import QtQuick
import QtQuick.Layouts
import Vexo

// Onboarding step 1, in its sheet: pick the company, then "Gravar".
Rectangle {
    id: root

    readonly property OnboardStep1Model model: OnboardStep1Model {}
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

        OnboardingTexts {
            Layout.alignment: Qt.AlignHCenter
            title: "1 - Selecione a Empresa"
            subtitle: "Selecione abaixo a sua empresa"
        }

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: root.model.loading
            implicitWidth: 50
            implicitHeight: 50
            color: AppTheme.accent1
        }

        AppDropDown {
            objectName: "companyDropDown"
            Layout.alignment: Qt.AlignHCenter
            visible: !root.model.loading
            implicitWidth: 300
            implicitHeight: 50
            controller: root.model.dropDownValueController
            options: root.model.companyIds
            optionLabels: root.model.companyNames
            hintText: "Selecione a Empresa..."
            searchHintText: "Pesquise a empresa..."
            borderColor: AppTheme.secondaryText
            Accessible.name: "Empresa"
            // The value the model sets while loading is no pick of the user's.
            onChanged: function (value) { if (!root.model.loading) root.model.runChoose(value) }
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
