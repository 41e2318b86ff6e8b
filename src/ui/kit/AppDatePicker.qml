import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Vexo

// Date-picker dialog in the application's look: a dark grey header with the chosen day,
// a month grid in Portuguese, and "Cancelar" / "OK". Days outside
// [firstDate, lastDate] cannot be picked. `picked(date)` reports the chosen day (local
// midnight); closing any other way reports `cancelled`.
T.Popup {
    id: root

    property date initialDate: new Date()
    property date firstDate: new Date(1900, 0, 1)
    property date lastDate: new Date(2100, 11, 31)
    property textStyle headerTextStyle: AppTheme.headlineLarge.override("Montserrat", undefined, 32, 600)

    // The day under the cursor; becomes the result on "OK".
    property date selectedDate: initialDate
    property int shownMonth: initialDate.getMonth()
    property int shownYear: initialDate.getFullYear()

    signal picked(date date)
    signal cancelled()

    function dayOnly(d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()) }
    function isSelectable(d) {
        const day = dayOnly(d).getTime()
        return day >= dayOnly(firstDate).getTime() && day <= dayOnly(lastDate).getTime()
    }
    function sameDay(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth()
               && a.getDate() === b.getDate()
    }
    function showMonth(year, month) {
        const d = new Date(year, month, 1)
        shownYear = d.getFullYear()
        shownMonth = d.getMonth()
    }
    function canShow(year, month) {
        const first = new Date(year, month, 1)
        const last = new Date(year, month + 1, 0)
        return last.getTime() >= dayOnly(firstDate).getTime()
               && first.getTime() <= dayOnly(lastDate).getTime()
    }
    function accept() {
        accepted = true
        close()
        picked(dayOnly(selectedDate))
    }
    property bool accepted: false

    onAboutToShow: {
        accepted = false
        selectedDate = dayOnly(initialDate)
        showMonth(initialDate.getFullYear(), initialDate.getMonth())
    }
    onClosed: if (!accepted) cancelled()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    locale: Qt.locale("pt_BR")
    width: 328
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle { color: "#8A000000" }

    background: Rectangle {
        radius: 4
        color: AppTheme.secondaryBackground
        clip: true
    }

    contentItem: Column {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Selecionar data")

        Rectangle {
            width: parent.width
            height: 120
            color: AppTheme.accent1
            Column {
                anchors.fill: parent
                anchors.margins: 24
                anchors.topMargin: 16
                spacing: 12
                Text {
                    text: qsTr("SELECIONAR DATA")
                    font: AppTheme.labelMedium.font
                    color: AppTheme.primaryText
                }
                Text {
                    objectName: "headerDate"
                    text: root.selectedDate.toLocaleDateString(root.locale, "ddd, d 'de' MMM")
                    font: root.headerTextStyle.font
                    color: AppTheme.primaryText
                }
            }
        }
        Item {
            width: parent.width
            height: 48
            Text {
                objectName: "monthTitle"
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: root.locale.standaloneMonthName(root.shownMonth, Locale.LongFormat)
                      + " de " + root.shownYear
                font: AppTheme.labelLarge.font
                color: AppTheme.primaryText
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppIconButton {
                    iconName: "chevron_left"
                    accessibleName: qsTr("Mês anterior")
                    pressAction: root.canShow(root.shownYear, root.shownMonth - 1)
                                 ? function () { root.showMonth(root.shownYear, root.shownMonth - 1) } : undefined
                }
                AppIconButton {
                    iconName: "chevron_right"
                    accessibleName: qsTr("Próximo mês")
                    pressAction: root.canShow(root.shownYear, root.shownMonth + 1)
                                 ? function () { root.showMonth(root.shownYear, root.shownMonth + 1) } : undefined
                }
            }
        }
        DayOfWeekRow {
            x: 12
            width: parent.width - 24
            locale: root.locale
            delegate: Text {
                required property string shortName
                text: shortName.charAt(0).toUpperCase()
                font: AppTheme.labelMedium.font
                color: AppTheme.primaryText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            x: 12
            width: parent.width - 24
            height: 6 * 40
            month: root.shownMonth
            year: root.shownYear
            locale: root.locale
            spacing: 0
            delegate: T.AbstractButton {
                id: day
                required property var model
                readonly property bool inMonth: model.month === grid.month
                readonly property bool selectable: inMonth && root.isSelectable(model.date)
                readonly property bool selected: inMonth && root.sameDay(model.date, root.selectedDate)
                objectName: inMonth ? "day" + model.day : ""
                visible: inMonth
                enabled: selectable
                implicitWidth: 40
                implicitHeight: 40
                hoverEnabled: true
                onClicked: root.selectedDate = root.dayOnly(model.date)
                Accessible.role: Accessible.Button
                Accessible.name: day.model.date.toLocaleDateString(root.locale, "d 'de' MMMM 'de' yyyy")
                Accessible.onPressAction: if (selectable) clicked()
                contentItem: Text {
                    text: day.model.day
                    font: AppTheme.labelLarge.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: !day.selectable ? Qt.rgba(AppTheme.primaryText.r, AppTheme.primaryText.g, AppTheme.primaryText.b, 0.6)
                         : day.selected ? AppTheme.accent2
                         : AppTheme.primaryText
                }
                background: Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: day.selected ? AppTheme.secondaryText : "transparent"
                    border.width: day.model.today && !day.selected ? 1 : 0
                    border.color: AppTheme.primaryText
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: AppTheme.primaryText
                        opacity: day.down ? 0.12 : day.hovered && day.enabled ? 0.04 : 0
                    }
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            height: 52
            spacing: 8
            Repeater {
                model: [
                    { label: qsTr("CANCELAR"), run: function () { root.close() } },
                    { label: qsTr("OK"), run: function () { root.accept() } }
                ]
                delegate: T.Button {
                    id: action
                    required property var modelData
                    objectName: modelData.label === "OK" ? "okButton" : "cancelButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.label
                    padding: 8
                    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    hoverEnabled: true
                    onClicked: modelData.run()
                    Keys.onReturnPressed: modelData.run()
                    Keys.onEnterPressed: modelData.run()
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: modelData.run()
                    contentItem: Text {
                        text: action.text
                        font: AppTheme.labelLarge.font
                        color: AppTheme.primaryText
                        horizontalAlignment: Text.AlignHCenter
                    }
                    background: ButtonSurface {
                        radius: 4
                        hovered: action.hovered
                        pressed: action.down || action.visualFocus
                    }
                }
            }
        }
    }
}
