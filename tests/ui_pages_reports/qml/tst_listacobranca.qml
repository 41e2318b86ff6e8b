import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 600
    height: 800

    Component {
        id: pageComponent
        ListaCobrancaPorUsuarioWidget { anchors.fill: parent }
    }

    TestCase {
        name: "ListaCobrancaPorUsuario"
        when: windowShown

        function findTexts(item, list) {
            if (item.text !== undefined && typeof item.text === "string" && item.visible)
                list.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                findTexts(item.children[i], list)
            return list
        }

        function test_tableFromTheGateway() {
            const page = createTemporaryObject(pageComponent, root)
            compare(page.table, null, "the spinner stands in until the answer")
            tryVerify(() => page.table !== null)
            const controller = page.model.tableController
            compare(controller.rowCount, 6)
            compare(controller.rowsPerPage, 10, "six entries start at ten rows per page")
            const texts = findTexts(page.table, [])
            verify(texts.indexOf("1250.0") >= 0, "values keep their plain form")
            verify(texts.indexOf("1 - ANA") >= 0)
            // The second entry has no QTDETITULOS: "." in column QT.
            compare(page.model.rows[1].qt, ".")
            compare(Qt.colorEqual(page.table.rowColor(page.model.rows[0], 0), "white"), true)
            compare(Qt.colorEqual(page.table.rowColor(page.model.rows[1], 1), AppTheme.primaryBackground), true)
        }
    }
}
