import QtQuick
import Vexo

Item {
    id: top
    width: 800
    height: 900

    Component { id: loginPage; LoginWidget { anchors.fill: parent } }
    MessageHost { id: host }

    AccountTestCase {
        name: "Login"
        scene: top

        function cleanup() {
            host.snackBar.hide()
            if (host.alertDialog.visible)
                host.alertDialog.close()
        }

        function signInWith(email, password) {
            const page = createTemporaryObject(loginPage, top)
            typeInto(find("signInEmail"), email)
            typeInto(find("signInPassword"), password)
            press("loginButton")
            return page
        }

        function test_demoAccountSignsInToTheMenu() {
            signInWith(session.demoEmail, session.demoPassword)
            tryVerify(() => routeIs(["_initialize", "Menu"]), 20000)
            verify(!host.snackBar.visible)
        }

        function test_wrongPasswordShowsSnackBarAndStays() {
            signInWith(session.demoEmail, "senha-errada")
            tryVerify(() => host.snackBar.visible, 20000)
            verify(host.snackBar.text !== "")
            verify(routeIs(["_initialize"]))
            // The button is usable again.
            tryVerify(() => !find("loginButton").loading)
        }

        function test_enterInThePasswordSignsIn() {
            const page = createTemporaryObject(loginPage, top)
            typeInto(find("signInEmail"), session.demoEmail)
            keyClick(Qt.Key_Tab)
            verify(find("signInPassword").activeFocus)
            for (const ch of session.demoPassword)
                keyClick(ch)
            keyClick(Qt.Key_Return)
            tryVerify(() => routeIs(["_initialize", "Menu"]), 20000)
        }

        function test_signUpShowsSuccessThenOnboarding() {
            const page = createTemporaryObject(loginPage, top)
            mouseClick(findText("Cadastrar"))
            tryVerify(() => onScreen(find("createAccountButton")))
            typeInto(find("signUpEmail"), session.uniqueEmail("tela"))
            typeInto(find("signUpPassword"), session.password)
            typeInto(find("signUpConfirm"), session.password)
            press("createAccountButton")
            tryVerify(() => host.alertDialog.opened, 20000)
            compare(host.alertDialog.title, "Sucesso")
            // Onboarding waits for the dialog to be closed.
            verify(routeIs(["_initialize"]))
            mouseClick(find("okButton"))
            tryVerify(() => routeIs(["onboarding"]), 5000)
        }

        function test_signUpWithDifferentConfirmationStays() {
            const page = createTemporaryObject(loginPage, top)
            mouseClick(findText("Cadastrar"))
            tryVerify(() => onScreen(find("createAccountButton")))
            typeInto(find("signUpEmail"), session.uniqueEmail("tela"))
            typeInto(find("signUpPassword"), session.password)
            typeInto(find("signUpConfirm"), session.password + "x")
            press("createAccountButton")
            tryCompare(host.snackBar, "text", "Senha errada!")
            verify(!host.alertDialog.visible)
            verify(routeIs(["_initialize"]))
        }
    }
}
