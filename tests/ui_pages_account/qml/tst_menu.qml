import QtQuick
import Vexo

Item {
    id: top
    width: 800
    height: 900

    Component { id: menuPage; MenuWidget { anchors.fill: parent } }

    AccountTestCase {
        name: "Menu"
        scene: top

        function test_greetsWithTheNameOfTheAccount() {
            verify(session.signIn(session.uniqueEmail("menu")))
            session.setUsuariosRow({ nome: "Maria Teste" })
            createTemporaryObject(menuPage, top)
            tryCompare(find("greeting"), "text", "Olá, Maria Teste", 20000)
        }

        function test_collectionsCardOpensTheDebtorList() {
            verify(session.signIn(session.uniqueEmail("menu")))
            createTemporaryObject(menuPage, top)
            mouseClick(findText("Cobranças"))
            tryVerify(() => routeIs(["_initialize", "ListaClientesDebSUPA"]))
        }
    }
}
