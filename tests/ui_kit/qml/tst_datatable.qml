import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 800
    height: 900

    Component {
        id: tableComponent
        AppDataTable {
            width: 760
            height: 800
            headingRowHeight: 30
            columns: [
                AppDataTableColumn {
                    label: "Título"
                    width: 120
                    delegate: Text { objectName: "cell"; text: modelData.name }
                },
                AppDataTableColumn { iconName: "whatsapp"; width: 50 }
            ]
        }
    }
    Component {
        id: controllerComponent
        AppDataTableController {}
    }

    TestCase {
        name: "DataTable"
        when: windowShown

        function findAll(item, objectName, found) {
            if (item.objectName === objectName && item.visible)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], objectName, found)
            return found
        }
        function findChild(item, objectName) {
            return findAll(item, objectName, [])[0]
        }
        function items(n) {
            const list = []
            for (let i = 0; i < n; ++i)
                list.push({ name: "T" + (i + 1) })
            return list
        }
        function make(n) {
            const controller = createTemporaryObject(controllerComponent, root)
            return createTemporaryObject(tableComponent, root, { controller: controller, items: items(n) })
        }

        function test_startingPageSize_data() {
            return [
                { tag: "5 items", count: 5, rowsPerPage: 5, rows: 5 },
                { tag: "6 items", count: 6, rowsPerPage: 10, rows: 6 },
                { tag: "no items", count: 0, rowsPerPage: 5, rows: 0 }
            ]
        }
        function test_startingPageSize(data) {
            const table = make(data.count)
            compare(table.controller.rowsPerPage, data.rowsPerPage)
            compare(findAll(table, "tableRow", []).length, data.rows)
            verify(findChild(table, "navigator").visible)
        }

        function test_nextAndPreviousMoveByOnePage() {
            const table = make(12)
            const next = findChild(table, "nextPage")
            const previous = findChild(table, "previousPage")
            verify(!previous.enabled)
            mouseClick(next)
            compare(findChild(table, "range").text, "11–12 de 12")
            compare(findAll(table, "cell", []).map(function (c) { return c.text }), ["T11", "T12"])
            verify(!next.enabled)
            mouseClick(previous)
            compare(table.controller.firstRowIndex, 0)
        }

        function test_newItemsKeepThePage() {
            const table = make(12)
            table.controller.nextPage()
            table.items = items(20)
            compare(table.controller.firstRowIndex, 10)
            compare(findAll(table, "cell", [])[0].text, "T11")
        }

        function test_sortMarkLeavesOrder() {
            const table = make(3)
            table.sort(0, false)
            compare(table.controller.sortColumnIndex, 0)
            compare(findAll(table, "cell", []).map(function (c) { return c.text }), ["T1", "T2", "T3"])
        }

        function test_minimumWidthFromColumns() {
            const table = make(1)
            compare(table.minimumTableWidth, 49 + 120 + 50)
        }
    }
}
