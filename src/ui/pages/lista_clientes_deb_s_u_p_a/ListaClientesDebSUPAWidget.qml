import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Route "ListaClientesDebSUPA": the debtor customers of the company, filtered by code,
// name and due-date range, one card per customer.
Rectangle {
    id: root

    readonly property ListaClientesDebSUPAModel model: ListaClientesDebSUPAModel {}
    PageModelLifecycle { model: root.model }

    color: AppTheme.primaryBackground
    Accessible.name: "Lista De Clientes"
    // The system back action is refused here; the app bar's arrow leaves the screen.
    Keys.onBackPressed: function (event) { event.accepted = true }

    Component.onCompleted: {
        model.start()
        codeField.forceActiveFocus()
    }

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    // Texts the model sets by itself (the default start date) reach the fields.
    Connections {
        target: root.model
        function onFiltersChanged() {
            if (codeField.text !== root.model.codeFilter) codeField.text = root.model.codeFilter
            if (nameField.text !== root.model.nameFilter) nameField.text = root.model.nameFilter
            if (startField.text !== root.model.startDate) startField.text = root.model.startDate
            if (endField.text !== root.model.endDate) endField.text = root.model.endDate
        }
    }

    CollectionAppBar {
        id: bar
        title: "Lista De Clientes"
        backAction: () => root.model.goBack()
        actionIcon: "sync"
        actionName: "Sincronizar"
        action: () => root.model.runSync()
    }

    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppIcon { name: "list"; color: AppTheme.primaryText }
            Text {
                Layout.fillWidth: true
                text: "Lista Geral"
                font: AppTheme.titleSmall.override("Outfit", AppTheme.primaryText).font
                color: AppTheme.primaryText
            }
            ToggleIcon {
                objectName: "filtersToggle"
                value: root.model.filtersVisible
                onIconName: "search_off"
                offIconName: "search"
                onIconColor: AppTheme.secondaryText
                offIconColor: AppTheme.secondary
                accessibleName: root.model.filtersVisible ? "Ocultar filtros" : "Mostrar filtros"
                onClicked: root.model.filtersVisible = !root.model.filtersVisible
            }
        }

        // Filters: hidden, they keep their values and the list still uses them.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 600
            visible: root.model.filtersVisible
            spacing: 8

            FilterField {
                id: codeField
                objectName: "codeField"
                Layout.fillWidth: true
                placeholderText: "Cod. Cliente"
                inputMethodHints: Qt.ImhDigitsOnly
                onEdited: function (text) { root.model.editField(ListaClientesDebSUPAModel.CodeField, text) }
                onGo: root.model.submit()
            }
            FilterField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                placeholderText: "Razão Social"
                onEdited: function (text) { root.model.editField(ListaClientesDebSUPAModel.NameField, text) }
                onGo: root.model.submit()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                FilterField {
                    id: startField
                    objectName: "startDateField"
                    Layout.fillWidth: true
                    placeholderText: "Data Inicial"
                    dateMask: true
                    inputMethodHints: Qt.ImhDigitsOnly
                    onEdited: function (text) { root.model.editField(ListaClientesDebSUPAModel.StartDateField, text) }
                    onGo: root.model.submit()
                }
                Text {
                    text: "A"
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.primaryText
                }
                FilterField {
                    id: endField
                    objectName: "endDateField"
                    Layout.fillWidth: true
                    placeholderText: "Data Final"
                    dateMask: true
                    inputMethodHints: Qt.ImhDate
                    onEdited: function (text) { root.model.editField(ListaClientesDebSUPAModel.EndDateField, text) }
                    onGo: root.model.submit()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Spinner {
                objectName: "listSpinner"
                anchors.centerIn: parent
                width: 50
                height: 50
                visible: !root.model.answered
            }
            EmptylistWidget {
                anchors.centerIn: parent
                visible: root.model.answered && root.model.customers.length === 0
            }
            Loader {
                anchors.fill: parent
                active: root.model.answered && root.model.customers.length > 0
                sourceComponent: cardList
            }
        }
    }

    AnimationInfo {
        id: columnOnPageLoadAnimation
        AnimationEffect {
            kind: AnimationEffect.Move
            delay: 0
            duration: 1080
            easing.type: Easing.OutElastic
            from: Qt.point(-50, 0)
            to: Qt.point(0, 0)
        }
    }

    Component {
        id: cardList
        ListView {
            objectName: "customerList"
            clip: true
            spacing: 4
            model: root.model.customers
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // The list slides in when it is first shown.
            transform: Translate { x: entrance.frame.x }
            PageLoadAnimator { id: entrance; info: columnOnPageLoadAnimation; visible: false }
            delegate: CustomerCard {
                required property var modelData
                required property int index
                card: modelData
                onOpenTitles: root.model.openTitles(index)
                onOpenScore: root.model.openScore(index)
                sendAction: () => root.model.runAutomatedCollection(index)
            }
        }
    }
}
