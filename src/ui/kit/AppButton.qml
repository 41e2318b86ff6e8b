import QtQuick
import QtQuick.Templates as T
import Vexo

// Raised text button, optionally with a leading icon. `pressAction` may be asynchronous
// (see BusyAction): while it runs the button shows a spinner in the label's colour,
// keeps its width and ignores further presses. A label that does not fit shrinks down to
// 12 px and is then cut with an ellipsis; it never wraps. A style of size 0 with an icon
// gives an outlined icon-only button.
T.Button {
    id: root

    property var pressAction
    property textStyle textStyle: AppTheme.bodyMedium
    property color color: AppTheme.secondary
    property real elevation: 0
    property real radius: 8
    property color borderColor: "transparent"
    property real borderWidth: 1
    property string iconName
    property real iconSize: 20
    property real iconPadding: 0
    property bool showLoadingIndicator: true
    // A description for screen readers when the button has no label.
    property string accessibleName: effectiveLabel

    readonly property alias loading: busy.loading
    readonly property string effectiveLabel: textStyle.fontSize === 0 ? "" : text
    readonly property color foreground: textStyle.hasColor ? textStyle.color : "white"

    function trigger() { return busy.trigger() }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    onClicked: trigger()
    Keys.onReturnPressed: trigger()
    Keys.onEnterPressed: trigger()
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: trigger()

    BusyAction {
        id: busy
        action: root.pressAction
    }

    TextMetrics {
        id: fullWidth
        font: root.textStyle.font
        text: root.effectiveLabel
    }

    contentItem: Item {
        readonly property bool showIcon: root.iconName !== "" && !root.loading
        readonly property real iconBoxWidth: showIcon ? root.iconSize + 2 * root.iconPadding : 0
        implicitWidth: iconBoxWidth + Math.ceil(fullWidth.advanceWidth)
        implicitHeight: Math.max(root.iconSize, label.implicitHeight)

        Row {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            AppIcon {
                id: icon
                visible: parent.parent.showIcon
                name: root.iconName
                size: root.iconSize
                color: root.foreground
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: root.iconPadding
                rightPadding: root.iconPadding
                width: size + 2 * root.iconPadding
            }
            Text {
                id: label
                objectName: "label"
                visible: root.effectiveLabel !== ""
                // Hidden, not removed, while loading so the button keeps its width.
                opacity: root.loading && root.showLoadingIndicator ? 0 : 1
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(Math.ceil(fullWidth.advanceWidth),
                                root.availableWidth - parent.parent.iconBoxWidth)
                text: root.effectiveLabel
                font: root.textStyle.withoutColor().font
                color: root.foreground
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
        }
        Spinner {
            objectName: "spinner"
            anchors.centerIn: parent
            width: 23
            height: 23
            visible: root.loading && root.showLoadingIndicator
            color: root.foreground
        }
    }

    background: ButtonSurface {
        color: root.color
        radius: root.radius
        borderColor: root.borderColor
        borderWidth: root.borderWidth
        elevation: root.elevation
        hovered: root.hovered
        pressed: root.down
        overlayColor: root.foreground
    }
}
