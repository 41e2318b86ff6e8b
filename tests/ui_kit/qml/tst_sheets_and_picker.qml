import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 500
    height: 700

    AppBottomSheet {
        id: sheet
        Rectangle { implicitWidth: 500; implicitHeight: 300; color: "white" }
    }
    AppBottomSheet {
        id: tallSheet
        dismissOnBarrier: false
        Rectangle { implicitWidth: 500; implicitHeight: 2000; color: "white" }
    }
    AppDatePicker {
        id: picker
        initialDate: new Date(2026, 11, 16)
        firstDate: new Date(2026, 11, 16)
        lastDate: new Date(2050, 0, 1)
    }
    SignalSpy { id: picked; target: picker; signalName: "picked" }
    SignalSpy { id: cancelled; target: picker; signalName: "cancelled" }

    TestCase {
        name: "SheetsAndPicker"
        when: windowShown

        function test_sheetSitsAtTheBottomAndClosesOnEscape() {
            sheet.open()
            tryCompare(sheet, "opened", true)
            compare(sheet.y + sheet.height, root.height)
            compare(sheet.height, 300)
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false)
        }

        function test_tallSheetTakesTheWindowAndIgnoresBarrier() {
            tallSheet.open()
            tryCompare(tallSheet, "opened", true)
            compare(tallSheet.height, root.height)
            mouseClick(root, 5, 5)
            verify(tallSheet.visible)
            tallSheet.close()
            tryCompare(tallSheet, "visible", false)
        }

        function test_bounds() {
            verify(!picker.isSelectable(new Date(2026, 11, 15, 23, 0)))
            verify(picker.isSelectable(new Date(2026, 11, 16, 18, 0)))
            verify(picker.isSelectable(new Date(2050, 0, 1, 12, 0)))
            verify(!picker.isSelectable(new Date(2050, 0, 2)))
            verify(!picker.canShow(2026, 10))
            verify(picker.canShow(2050, 0))
            verify(!picker.canShow(2050, 1))
        }

        function test_pickADay() {
            picked.clear()
            picker.open()
            tryCompare(picker, "opened", true)
            const grid = findChild(picker.contentItem, "monthGrid")
            verify(grid)
            const past = findChild(grid, "day10")
            verify(!past.enabled)
            mouseClick(findChild(grid, "day20"))
            compare(findChild(picker.contentItem, "headerDate").text, "dom., 20 de dez.")
            mouseClick(findChild(picker.contentItem, "okButton"))
            tryCompare(picker, "visible", false)
            compare(picked.count, 1)
            const d = picked.signalArguments[0][0]
            compare(d.getFullYear(), 2026)
            compare(d.getMonth(), 11)
            compare(d.getDate(), 20)
            compare(d.getHours(), 0)
        }

        function test_escapeCancels() {
            picked.clear()
            cancelled.clear()
            picker.open()
            tryCompare(picker, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(picker, "visible", false)
            compare(cancelled.count, 1)
            compare(picked.count, 0)
        }
    }
}
