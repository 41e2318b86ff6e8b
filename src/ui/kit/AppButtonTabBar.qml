import QtQuick
import QtQuick.Templates as T
import Vexo

// A tab strip of equal-width flat buttons that follows a TabController. When the
// selection changes, by a tap or by the controller, the old and the new button
// cross-fade their label style, label colour and fill over 200 ms; other tabs stay
// unselected. Tapping the selected tab still reports onTap but starts no animation.
Item {
    id: root

    property var tabs: []
    property TabController controller
    property textStyle labelStyle: AppTheme.titleMedium
    property textStyle unselectedLabelStyle: AppTheme.plainStyle()
    property color labelColor: "white"
    property color unselectedLabelColor: AppTheme.secondary
    property color backgroundColor: "transparent"
    property color unselectedBackgroundColor: "transparent"
    property real elevation: 0
    property real labelPadding: 4
    property real buttonMargin: 4
    property real borderWidth: 0
    property real borderRadius: 0

    signal tap(int index)

    // The tab drawn as selected and the one selected before the last change (-1 none).
    property int currentIndex: 0
    property int previousIndex: -1
    // Selection animation, 0 -> 1; starts completed so the first tab is drawn selected.
    property real progress: 1

    // How selected tab `i` is drawn right now, from 0 (unselected) to 1 (selected).
    function weightOf(i) {
        if (i === currentIndex)
            return progress
        if (i === previousIndex)
            return 1 - progress
        return 0
    }
    function labelColorOf(i) {
        return AppTheme.lerpColor(unselectedLabelColor, labelColor, weightOf(i))
    }

    function attach() {
        if (controller)
            currentIndex = controller.index
    }
    function handleControllerTick() {
        if (controller.index !== currentIndex) {
            previousIndex = currentIndex
            currentIndex = controller.index
            selection.restart()
        }
    }
    function handleTap(i) {
        controller.animateTo(i)
        tap(i)
    }

    onControllerChanged: attach()
    Component.onCompleted: attach()

    implicitWidth: 300
    implicitHeight: 48

    NumberAnimation {
        id: selection
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 200
        easing.type: Easing.Linear
    }

    Connections {
        target: root.controller
        function onIndexChanged() { root.handleControllerTick() }
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: root.tabs
            delegate: Item {
                required property var modelData
                required property int index
                width: root.tabs.length > 0 ? root.width / root.tabs.length : 0
                height: root.height

                T.AbstractButton {
                    id: button
                    objectName: "tab" + index
                    readonly property real weight: root.weightOf(index)
                    readonly property textStyle style: AppTheme.lerpStyle(
                        root.unselectedLabelStyle.withColor(root.unselectedLabelColor),
                        root.labelStyle.withColor(root.labelColor), weight)
                    anchors.fill: parent
                    anchors.margins: root.buttonMargin
                    leftPadding: root.labelPadding
                    rightPadding: root.labelPadding
                    text: modelData
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    onClicked: root.handleTap(index)
                    Keys.onReturnPressed: root.handleTap(index)
                    Keys.onEnterPressed: root.handleTap(index)
                    Accessible.role: Accessible.PageTab
                    Accessible.name: text
                    Accessible.selected: index === root.currentIndex
                    Accessible.onPressAction: root.handleTap(index)

                    contentItem: Text {
                        text: button.text
                        font: button.style.font
                        color: root.labelColorOf(index)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: ButtonSurface {
                        color: AppTheme.lerpColor(root.unselectedBackgroundColor,
                                                  root.backgroundColor, button.weight)
                        radius: root.borderRadius
                        borderWidth: root.borderWidth
                        borderColor: root.borderWidth > 0 ? root.labelColor : "transparent"
                        elevation: root.elevation
                        hovered: button.hovered
                        pressed: button.down
                    }
                }
            }
        }
    }
}
