import QtQuick
import QtQuick.Templates as T
import Vexo

// Paged table: a coloured header row, fixed-width columns with white dividers, 48-px
// rows and a navigator (rows per page, range and total, previous and next page). Items,
// page and sort mark live in `controller` (owned by the page model); the table hands
// every new `items` list to it and keeps the page. Wider than the room it gets, it scrolls
// sideways.
Item {
    id: root

    property AppDataTableController controller
    property var items: []
    property list<AppDataTableColumn> columns
    // Optional background of a row: function (modelData, row) returning a colour.
    property var rowColor
    property real headingRowHeight: 56
    property real columnSpacing: 20
    property real borderRadius: 8
    property real verticalDividerThickness: 1
    property textStyle headerTextStyle: AppTheme.labelMedium.override("Montserrat", "white")

    readonly property real rowHeight: 48
    readonly property real sideMargin: 24
    readonly property real minimumTableWidth: {
        const widths = []
        for (let i = 0; i < columns.length; ++i)
            widths.push(columns[i].width)
        return controller ? controller.columnsWidth(widths) : 0
    }
    readonly property real contentWidth: Math.max(width, minimumTableWidth,
                                                 2 * sideMargin + columnsExtent)
    readonly property real columnsExtent: {
        let total = 0
        for (let i = 0; i < columns.length; ++i)
            total += columns[i].width + (i > 0 ? columnSpacing : 0)
        return total
    }

    // Handed to code that builds sortable headers: marks the column on the controller.
    function sort(columnIndex, ascending) {
        if (controller)
            controller.updateSort(columnIndex, ascending)
    }

    implicitWidth: 600
    implicitHeight: headingRowHeight + rowHeight * (controller ? controller.pageItems.length : 0) + 56

    Component.onCompleted: if (controller) controller.init(items)
    onItemsChanged: if (controller && controller.initialized) controller.updateData(items)

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: root.borderRadius
        color: AppTheme.secondaryBackground
        clip: true

        Flickable {
            id: scroller
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: navigator.top
            contentWidth: root.contentWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                width: root.contentWidth

                // Header row
                Rectangle {
                    width: parent.width
                    height: root.headingRowHeight
                    color: AppTheme.accent2
                    Row {
                        x: root.sideMargin
                        height: parent.height
                        Repeater {
                            model: root.columns.length
                            delegate: Item {
                                required property int index
                                readonly property AppDataTableColumn column: root.columns[index]
                                width: column.width + (index < root.columns.length - 1 ? root.columnSpacing : 0)
                                height: parent.height
                                Row {
                                    width: column.width
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 2
                                    AppIcon {
                                        visible: column.iconName !== ""
                                        name: column.iconName
                                        size: 20
                                        color: "white"
                                    }
                                    Text {
                                        visible: column.label !== ""
                                        width: column.width - (sortMark.visible ? sortMark.width + 2 : 0)
                                        text: column.label
                                        font: root.headerTextStyle.font
                                        color: root.headerTextStyle.hasColor ? root.headerTextStyle.color : "white"
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 3
                                        elide: Text.ElideRight
                                    }
                                    AppIcon {
                                        id: sortMark
                                        visible: root.controller && root.controller.sortColumnIndex === index
                                        name: "arrow_upward"
                                        size: 16
                                        color: "white"
                                        rotation: root.controller && root.controller.sortAscending ? 0 : 180
                                        Behavior on rotation { NumberAnimation { duration: 150 } }
                                    }
                                }
                                Rectangle {
                                    visible: index < root.columns.length - 1
                                    x: column.width + (root.columnSpacing - width) / 2
                                    width: root.verticalDividerThickness
                                    height: parent.height
                                    color: "white"
                                }
                            }
                        }
                    }
                }

                // Rows of the current page
                Repeater {
                    model: root.controller ? root.controller.pageItems : []
                    delegate: Rectangle {
                        id: rowItem
                        required property var modelData
                        required property int index
                        readonly property int row: root.controller.firstRowIndex + index
                        objectName: "tableRow"
                        width: root.contentWidth
                        height: root.rowHeight
                        color: typeof root.rowColor === "function" ? root.rowColor(modelData, row)
                                                                   : "transparent"
                        Rectangle {
                            anchors.top: parent.top
                            width: parent.width
                            height: 1
                            color: "white"
                        }
                        Row {
                            x: root.sideMargin
                            height: parent.height
                            Repeater {
                                model: root.columns.length
                                delegate: Item {
                                    required property int index
                                    readonly property AppDataTableColumn column: root.columns[index]
                                    width: column.width + (index < root.columns.length - 1 ? root.columnSpacing : 0)
                                    height: parent.height
                                    Loader {
                                        width: column.width
                                        height: parent.height
                                        sourceComponent: column.delegate
                                        property var modelData: rowItem.modelData
                                        property int row: rowItem.row
                                    }
                                    Rectangle {
                                        visible: index < root.columns.length - 1
                                        x: column.width + (root.columnSpacing - width) / 2
                                        width: root.verticalDividerThickness
                                        height: parent.height
                                        color: "white"
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Navigator
        Row {
            id: navigator
            objectName: "navigator"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.bottom: parent.bottom
            height: 56
            spacing: 16
            layoutDirection: Qt.LeftToRight

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Linhas por página:")
                font: AppTheme.labelMedium.font
                color: AppTheme.secondaryText
            }
            T.ComboBox {
                id: pageSize
                objectName: "rowsPerPage"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 64
                implicitHeight: 32
                model: root.controller ? root.controller.rowsPerPageChoices : []
                currentIndex: root.controller ? model.indexOf(root.controller.rowsPerPage) : -1
                onActivated: function (i) { root.controller.rowsPerPage = model[i] }
                Accessible.name: qsTr("Linhas por página")
                Accessible.onPressAction: popup.open()
                contentItem: Text {
                    leftPadding: 8
                    text: root.controller ? root.controller.rowsPerPage : ""
                    font: AppTheme.labelMedium.font
                    color: AppTheme.primaryText
                    verticalAlignment: Text.AlignVCenter
                }
                indicator: AppIcon {
                    x: pageSize.width - width - 2
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_drop_down"
                    size: 20
                    color: AppTheme.secondaryText
                }
                background: Item {}
                delegate: T.ItemDelegate {
                    required property var modelData
                    width: pageSize.width
                    height: 32
                    leftPadding: 8
                    contentItem: Text {
                        text: modelData
                        font: AppTheme.labelMedium.font
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle { color: parent.highlighted ? AppTheme.accent3 : "white" }
                    highlighted: pageSize.highlightedIndex === index
                }
                popup: T.Popup {
                    y: pageSize.height
                    width: pageSize.width
                    implicitHeight: contentItem.implicitHeight
                    padding: 0
                    contentItem: ListView {
                        implicitHeight: contentHeight
                        model: pageSize.popup.visible ? pageSize.delegateModel : null
                        clip: true
                    }
                    background: Rectangle { color: "white"; border.color: AppTheme.accent3 }
                }
            }
            Text {
                objectName: "range"
                anchors.verticalCenter: parent.verticalCenter
                text: root.controller ? root.controller.rangeText : ""
                font: AppTheme.labelMedium.font
                color: AppTheme.secondaryText
            }
            AppIconButton {
                objectName: "previousPage"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron_left"
                accessibleName: qsTr("Página anterior")
                iconColor: AppTheme.secondaryText
                pressAction: root.controller && root.controller.canGoPrevious
                             ? function () { root.controller.previousPage() } : undefined
            }
            AppIconButton {
                objectName: "nextPage"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron_right"
                accessibleName: qsTr("Próxima página")
                iconColor: AppTheme.secondaryText
                pressAction: root.controller && root.controller.canGoNext
                             ? function () { root.controller.nextPage() } : undefined
            }
        }
    }
}
