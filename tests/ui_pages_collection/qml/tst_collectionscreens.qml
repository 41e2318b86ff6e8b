import QtQuick
import QtTest
import Vexo

Item {
    id: top
    width: 800
    height: 700

    Component { id: debtorPage; ListaClientesDebSUPAWidget { anchors.fill: parent } }
    Component {
        id: titlesPage
        ListaTitulosDebSUPAWidget {
            anchors.fill: parent
            codcli: 123
            cliente: "Mercadinho"
            cnpjcliente: "12.345.678/0001-90"
            telcob: ""
            telcobformatado: "5585999990000"
        }
    }
    Component { id: manualSheet; GravarCobrancaAvulsaWidget { width: 420 } }

    TestCase {
        name: "CollectionScreens"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], name)
                if (hit)
                    return hit
            }
            if (item.contentItem && item.contentItem !== item) {
                const hit = find(item.contentItem, name)
                if (hit)
                    return hit
            }
            return null
        }
        function findAll(item, name, out) {
            if (!item)
                return out
            if (item.objectName === name && item.visible)
                out.push(item)
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, out)
            return out
        }

        function init() { backend.start() }
        function cleanup() { compare(backend.unexpected(), []) }

        function debtorRow(code, name) {
            return { I_CODCLI: code, S_CLIENTE: name, F_VALORDEB: 1234567.5, I_COBRANCAS: 2, I_QTDETITULOS: 3,
                     S_TELCOBFORMATADO: "5585999990000" }
        }

        function test_debtorListSpinnerThenCards() {
            backend.answer(backend.debtors(), 200, JSON.stringify([debtorRow(123, ""), debtorRow(124, "Padaria")]))
            const page = createTemporaryObject(debtorPage, top)
            verify(find(page, "listSpinner").visible)
            verify(find(page, "codeField").activeFocus)
            tryVerify(() => page.model.answered)
            tryVerify(() => findAll(page, "customerCard", []).length === 2)
            verify(!find(page, "listSpinner").visible)
            const titles = findAll(page, "cardTitle", [])
            compare(titles[0].text, "123-0")
            compare(findAll(page, "cardValor", [])[0].text, "Valor. Déb.: 123.4567,50")
            compare(backend.count(backend.debtors()), 1)
            // The default start date appears after the first frame.
            tryCompare(find(page, "startDateField"), "text", "01/01/2024")
        }

        function test_debtorListEmptyState() {
            backend.answer(backend.debtors(), 200, "[]")
            const page = createTemporaryObject(debtorPage, top)
            tryVerify(() => page.model.answered)
            verify(find(page, "emptyList").visible)
            compare(findAll(page, "customerCard", []).length, 0)
        }

        function test_hiddenFiltersKeepTheirValues() {
            backend.answer(backend.debtors(), 200, "[]")
            const page = createTemporaryObject(debtorPage, top)
            tryVerify(() => page.model.answered)
            const name = find(page, "nameField")
            name.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            // Enter refreshes at once, before the name's 300 ms of quiet.
            tryVerify(() => backend.count(backend.debtors()) === 2, 250)
            page.model.filtersVisible = false
            verify(!name.visible)
            compare(name.text, "a")
            compare(page.model.nameFilter, "a")
            tryVerify(() => backend.count(backend.debtors()) === 3, 2000)
        }

        function test_titlesTablePages() {
            const rows = []
            for (let i = 0; i < 12; ++i)
                rows.push({ I_DUPLIC: i, S_DUPLICPREST: i + "-1", F_VALOR: 1234.5, D_DTVENC: "10/03/2024" })
            backend.answer(backend.titles(), 200, JSON.stringify(rows))
            const page = createTemporaryObject(titlesPage, top)
            verify(find(page, "pageSpinner").visible)
            tryVerify(() => page.model.titlesAnswered)
            const table = find(page, "titlesTable")
            verify(table.visible)
            tryCompare(table.controller, "rowsPerPage", 10)
            tryVerify(() => findAll(table, "tableRow", []).length === 10)
            const shown = findAll(table, "tableRow", [])
            verify(Qt.colorEqual(shown[0].color, "white"))
            verify(Qt.colorEqual(shown[1].color, AppTheme.primaryBackground))
            compare(findAll(table, "valorCell", [])[0].text, "1.234,5")
            table.controller.nextPage()
            tryVerify(() => findAll(table, "tableRow", []).length === 2)
            compare(backend.count(backend.titles()), 1)
        }

        function test_manualSheetShowsGravarOnlyWhenReady() {
            backend.answer(backend.statuses(), 200, JSON.stringify([{ I_CODSTATUSCOB: 3, S_STATUSCOB: "PROMESSA" }]))
            const sheet = createTemporaryObject(manualSheet, top)
            verify(find(sheet, "statusSpinner").visible)
            tryVerify(() => sheet.model.statusLoaded)
            const record = find(sheet, "recordButton")
            verify(!record.visible)
            // Typing a date does not count: only the picker sets it.
            const field = find(sheet, "dateField")
            field.forceActiveFocus()
            keyClick(Qt.Key_0); keyClick(Qt.Key_5); keyClick(Qt.Key_0); keyClick(Qt.Key_3)
            compare(field.text, "05/03")
            sheet.model.statusController.value = 3
            verify(!record.visible)
            sheet.model.datePickerClosed(new Date(2030, 2, 5))
            compare(field.text, "5/3/2030")
            verify(record.visible)
            // The sheet is as tall as the component says: "Gravar" must lie inside it.
            const bottom = record.mapToItem(sheet, 0, record.height).y
            verify(bottom <= sheet.implicitHeight, bottom + " > " + sheet.implicitHeight)
        }
    }
}
