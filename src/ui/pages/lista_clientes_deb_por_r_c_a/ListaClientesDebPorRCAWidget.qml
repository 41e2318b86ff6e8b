import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Route "ListaClientesDebPorRCA": the debtors report of one sales representative.
Rectangle {
    id: root

    readonly property ListaClientesDebPorRCAModel model: ListaClientesDebPorRCAModel {}
    PageModelLifecycle { model: root.model }
    readonly property alias dropDown: dropDownLoader.item
    readonly property alias generateButton: generateButton

    color: "white"
    Accessible.name: "Rel. Cob. p/ RCA"
    // The system's back action is refused here; only the back button leaves.
    Keys.onBackPressed: function (event) { event.accepted = true }
    Component.onCompleted: {
        model.rebuild()
        Qt.callLater(model.runStart)
        codCliente.forceActiveFocus()
    }
    // The page is made before the page stack shows it; the field asks again once it is on
    // top, where the focus can reach it.
    StackView.onActivated: codCliente.forceActiveFocus()

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    // Typing rebuilds the page a moment after the last keystroke; the filters are not sent.
    Timer { id: codClienteDebounce; interval: 400; onTriggered: root.model.rebuild() }
    Timer { id: razaoSocialDebounce; interval: 300; onTriggered: root.model.rebuild() }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: AppTheme.accent3
            z: 1
            Rectangle {
                anchors.top: parent.bottom
                width: parent.width
                height: 4
                gradient: Gradient {
                    GradientStop { position: 0; color: "#40000000" }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
            AppIconButton {
                id: backButton
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                buttonSize: 40
                borderRadius: 30
                fillColor: AppTheme.secondaryText
                iconName: "arrow_back"
                iconSize: 30
                iconColor: "white"
                accessibleName: "Voltar"
                pressAction: () => root.model.back()
            }
            Text {
                anchors.centerIn: parent
                text: "Rel. Cob. p/ RCA"
                font: AppTheme.headlineMedium.override("Montserrat", AppTheme.secondaryText, 16, 400).font
                color: AppTheme.secondaryText
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: body.implicitHeight + 24
            clip: true

            ColumnLayout {
                id: body
                width: parent.width
                y: 24
                spacing: 0

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 4
                    AppIcon { name: "list"; size: 28; color: AppTheme.secondaryText }
                    Text {
                        text: "Filtros"
                        font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 22, 400).font
                    }
                }
                ReportFilterField {
                    id: codCliente
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    hint: "Cod. Cliente"
                    inputMethodHints: Qt.ImhDigitsOnly
                    EnterKey.type: Qt.EnterKeyGo
                    text: root.model.codCliente
                    onTextEdited: { root.model.codCliente = text; codClienteDebounce.restart() }
                }
                ReportFilterField {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    hint: "Razão Social"
                    text: root.model.razaoSocial
                    onTextEdited: { root.model.razaoSocial = text; razaoSocialDebounce.restart() }
                }
                Item {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    implicitWidth: 300
                    implicitHeight: 56
                    Spinner {
                        anchors.centerIn: parent
                        width: 50
                        height: 50
                        visible: !dropDownLoader.item
                    }
                    Loader {
                        id: dropDownLoader
                        anchors.fill: parent
                        active: root.model.dropDownValueController !== null
                        sourceComponent: AppDropDown {
                            controller: root.model.dropDownValueController
                            options: root.model.vendedorCodes
                            optionLabels: root.model.vendedorLabels
                            hintText: "Selecione o RCA"
                            searchHintText: "Pesquise o RCA"
                            iconName: "keyboard_arrow_down"
                            fillColor: "white"
                            elevation: 2
                            borderWidth: 2
                            borderRadius: 8
                            borderColor: AppTheme.secondaryText
                            isOverButton: true
                            onChanged: function (value) { if (value !== undefined) root.model.pick(value) }
                        }
                    }
                }
                AppButton {
                    id: generateButton
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    text: "Gerar Relatório"
                    textStyle: AppTheme.titleSmall.withColor("white")
                    color: AppTheme.secondary
                    elevation: 3
                    leftPadding: 24
                    rightPadding: 24
                    radius: 8
                    pressAction: () => new Promise(resolve => root.model.runGerarRelatorio(resolve))
                }
            }
        }
    }
}
