import QtQuick
import QtQuick.Layouts
import Vexo

// Route "ListaCobrancaPorUsuario": the collections recorded per ERP user, as a paged table.
Rectangle {
    id: root

    readonly property ListaCobrancaPorUsuarioModel model: ListaCobrancaPorUsuarioModel {}
    PageModelLifecycle { model: root.model }
    // The table, once the first answer is there (null before).
    readonly property var table: tableLoader.item

    color: "white"
    Accessible.name: "Lista de Cobrança"
    Component.onCompleted: model.rebuild()

    component Cell: Text {
        property string value
        text: value
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font: AppTheme.bodyMedium.override("Montserrat", AppTheme.primaryText, 8, 400).font
        color: AppTheme.primaryText
    }

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 12
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: AppTheme.accent3
            z: 1
            Rectangle { // shadow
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
            RowLayout {
                anchors.left: backButton.right
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Item { Layout.fillWidth: true }
                Text {
                    text: "Lista de Cobrança"
                    font: AppTheme.headlineMedium.override("Montserrat", AppTheme.secondaryText, 22, 400).font
                    color: AppTheme.secondaryText
                }
                Item { Layout.fillWidth: true }
                AppIcon {
                    name: "settings"
                    color: AppTheme.secondaryText
                    Accessible.ignored: false
                    Accessible.role: Accessible.Button
                    Accessible.name: "Configurar mensagem"
                    MouseArea { anchors.fill: parent; onClicked: root.model.openConfigMensagem() }
                }
                Item { Layout.fillWidth: true }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Spinner {
                anchors.centerIn: parent
                width: 50
                height: 50
                visible: root.model.loading
            }

            // Made with the first answer, so the table picks its page size from real rows.
            Loader {
                id: tableLoader
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                anchors.topMargin: 8
                active: !root.model.loading
                sourceComponent: tableComponent
            }
        }
    }

    Component {
        id: tableComponent
        AppDataTable {
            controller: root.model.tableController
            items: root.model.rows
            headingRowHeight: 56
            columnSpacing: 20
            borderRadius: 8
            verticalDividerThickness: 1
            headerTextStyle: AppTheme.labelLarge.override("Montserrat", "white", 12, 500)
            rowColor: (item, row) => row % 2 === 1 ? AppTheme.primaryBackground : "white"
            columns: [
                AppDataTableColumn { label: "Data"; width: 50; delegate: Cell { value: modelData.data } },
                AppDataTableColumn { label: "Usuário"; width: 120; delegate: Cell { value: modelData.usuario } },
                AppDataTableColumn { label: "QT"; width: 50; delegate: Cell { value: modelData.qt } },
                AppDataTableColumn { label: "Valor"; width: 55; delegate: Cell { value: modelData.valor } }
            ]
        }
    }
}
