import QtQuick
import QtQuick.Templates as T
import Vexo

// Single-choice, searchable drop-down. The selection lives in `controller` (owned by the
// page model); every change of the controller's value, whoever makes it, is reported
// through onChanged, and picking the option already chosen changes nothing. The search
// field on top of the menu keeps the options whose label contains the typed text,
// ignoring case; it is cleared whenever the menu closes.
T.AbstractButton {
    id: root

    property FormFieldController controller
    property var options: []
    property var optionLabels: []
    property string hintText
    property string searchHintText
    property string iconName: "keyboard_arrow_down"
    property color iconColor: AppTheme.secondaryText
    property real iconSize: 24
    property color fillColor: "white"
    property textStyle textStyle: AppTheme.bodyMedium
    property textStyle searchHintTextStyle: AppTheme.labelMedium
    property textStyle searchTextStyle: AppTheme.bodyMedium
    property real elevation: 2
    property real borderWidth: 2
    property real borderRadius: 8
    property color borderColor: AppTheme.secondaryText
    property real marginStart: 16
    property real marginTop: 4
    property real marginEnd: 16
    property real marginBottom: 4
    property bool isOverButton: false

    signal changed(var value)

    // The controller's value when it is one of the options, otherwise undefined.
    readonly property var currentValue: controller && optionsModel.options
                                        && optionsModel.contains(controller.value)
                                        ? controller.value : undefined
    readonly property bool hasCurrentValue: currentValue !== undefined
    readonly property alias menuOpen: menu.visible
    readonly property alias searchText: search.text
    readonly property alias optionsModel: optionsModel

    // Chooses `value` as if the user had picked it from the menu.
    function pick(value) {
        if (controller)
            controller.value = value
        menu.close()
    }

    implicitWidth: 300
    implicitHeight: 50
    leftPadding: marginStart
    rightPadding: marginEnd
    topPadding: marginTop
    bottomPadding: marginBottom
    focusPolicy: Qt.StrongFocus

    onClicked: menu.open()
    Keys.onReturnPressed: menu.open()
    Keys.onEnterPressed: menu.open()
    Accessible.role: Accessible.ComboBox
    Accessible.name: hasCurrentValue && optionsModel.optionLabels ? optionsModel.labelFor(currentValue) : hintText
    Accessible.description: hintText
    Accessible.onPressAction: menu.open()

    DropDownOptionsModel {
        id: optionsModel
        options: root.options
        optionLabels: root.optionLabels
        searchText: search.text
    }

    Connections {
        target: root.controller
        function onValueChanged() { root.changed(root.controller.value) }
    }

    contentItem: Item {
        Text {
            objectName: "shownText"
            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.hasCurrentValue && optionsModel.optionLabels
                  ? optionsModel.labelFor(root.currentValue) : root.hintText
            font: root.textStyle.font
            color: root.textStyle.hasColor ? root.textStyle.color : AppTheme.primaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppIcon {
            id: arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: root.iconSize
            color: root.iconColor
        }
    }

    background: Rectangle {
        color: root.fillColor
        radius: root.borderRadius
        border.color: root.borderColor
        border.width: root.borderWidth
    }

    T.Popup {
        id: menu
        objectName: "menu"
        // Opens upwards when the list would run past the bottom of the window (a field
        // near the bottom of a sheet), so every option stays reachable.
        property bool opensUpward: false
        y: root.isOverButton ? 0 : opensUpward ? -height : root.height
        width: root.width
        height: 50 + Math.min(list.contentHeight, 48 * 6)
        padding: 0
        modal: false
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

        onAboutToShow: {
            const window = root.Window.window
            const bottom = root.mapToItem(null, 0, root.height).y + height
            opensUpward = window !== null && bottom > window.height
                          && root.mapToItem(null, 0, 0).y >= height
        }
        onOpened: search.forceActiveFocus()
        onClosed: {
            search.text = ""
            root.forceActiveFocus()
        }

        background: Item {
            Rectangle {
                visible: root.elevation > 0
                anchors.fill: parent
                anchors.topMargin: Math.floor(root.elevation)
                anchors.bottomMargin: -Math.floor(root.elevation)
                radius: 4
                color: "#000000"
                opacity: 0.15
            }
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: "white"
                // A hairline keeps the list apart from a white sheet behind it.
                border.color: "#1F000000"
                border.width: 1
            }
        }

        contentItem: Column {
            Item {
                id: searchArea
                width: parent.width
                height: 50
                T.TextField {
                    id: search
                    objectName: "search"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.topMargin: 8
                    anchors.rightMargin: 8
                    anchors.bottomMargin: 4
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 8
                    bottomPadding: 8
                    font: root.searchTextStyle.font
                    color: root.searchTextStyle.hasColor ? root.searchTextStyle.color : AppTheme.primaryText
                    verticalAlignment: TextInput.AlignVCenter
                    selectByMouse: true
                    Accessible.name: root.searchHintText !== "" ? root.searchHintText : qsTr("Pesquisar")
                    Keys.onDownPressed: list.forceActiveFocus()
                    Keys.onReturnPressed: if (list.count > 0) root.pick(optionsModel.valueAt(0))
                    Keys.onEnterPressed: if (list.count > 0) root.pick(optionsModel.valueAt(0))

                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: search.leftPadding
                        verticalAlignment: Text.AlignVCenter
                        visible: search.text === ""
                        text: root.searchHintText
                        font: root.searchHintTextStyle.font
                        color: root.searchHintTextStyle.hasColor ? root.searchHintTextStyle.color : AppTheme.secondaryText
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        radius: 8
                        color: "transparent"
                        border.width: search.activeFocus ? 2 : 1
                        border.color: search.activeFocus ? AppTheme.primary : AppTheme.secondaryText
                    }
                }
            }
            ListView {
                id: list
                objectName: "optionList"
                width: parent.width
                height: menu.height - searchArea.height
                clip: true
                model: optionsModel
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                delegate: T.ItemDelegate {
                    id: item
                    required property var value
                    required property string label
                    required property int index
                    width: ListView.view.width
                    height: 48
                    leftPadding: root.marginStart
                    rightPadding: root.marginEnd
                    hoverEnabled: true
                    onClicked: root.pick(value)
                    Keys.onReturnPressed: root.pick(value)
                    Keys.onEnterPressed: root.pick(value)
                    Accessible.role: Accessible.ListItem
                    Accessible.name: label
                    Accessible.onPressAction: root.pick(value)
                    contentItem: Text {
                        text: item.label
                        font: root.textStyle.font
                        color: root.textStyle.hasColor ? root.textStyle.color : AppTheme.primaryText
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        color: AppTheme.primaryText
                        opacity: item.down ? 0.12 : item.hovered ? 0.04 : 0
                    }
                }
            }
        }
    }
}
