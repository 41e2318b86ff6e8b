import QtQuick
import Vexo

Item {
    id: top
    width: 800
    height: 900

    Component { id: onboardingPage; OnboardingWidget { anchors.fill: parent } }
    MessageHost { id: host }

    AccountTestCase {
        name: "Onboarding"
        scene: top

        function cleanup() {
            if (host.alertDialog.visible)
                host.alertDialog.close()
        }

        // Opens the drop-down of the sheet on screen and picks `value` from its list.
        function pickInSheet(dropDownName, value) {
            tryVerify(() => find(dropDownName) !== null, 30000, dropDownName + " loaded")
            const dropDown = find(dropDownName)
            tryVerify(() => dropDown.options.indexOf(value) >= 0, 5000, "option " + value)
            mouseClick(dropDown)
            tryVerify(() => dropDown.menuOpen)
            dropDown.pick(value)
            tryVerify(() => !dropDown.menuOpen)
            compare(dropDown.controller.value, value)
        }

        function test_companyThenErpUserThenConclude() {
            const route = session.routeOfCompany(1)
            verify(route !== "")
            // The seed links ERP users of every company to these addresses.
            verify(session.signIn("cobranca3@" + route + ".com.br"))
            session.setUsuariosRow({ empresa: 2, codusur: 0 })
            const page = createTemporaryObject(onboardingPage, top)

            press("companyCard")
            pickInSheet("companyDropDown", 1)
            tryVerify(() => session.usuariosRow().empresa === 1, 5000, "company stored")
            press("gravarButton")
            tryVerify(() => find("companyDropDown") === null, 10000, "company sheet closed")
            press("advanceCompany")
            tryCompare(page.model, "pageIndex", 1)

            press("userCard")
            tryVerify(() => find("userDropDown") !== null, 30000, "ERP users listed")
            const codes = find("userDropDown").options
            verify(codes.length > 0)
            const chosen = codes[codes.length - 1]
            pickInSheet("userDropDown", chosen)
            press("gravarButton")
            tryVerify(() => find("userDropDown") === null, 10000, "user sheet closed")
            compare(session.usuariosRow().empresa, 1)
            compare(session.usuariosRow().codusur, chosen)

            press("advanceUser")
            tryCompare(page.model, "pageIndex", 2)
            press("concludeButton")
            tryVerify(() => routeIs(["_initialize", "Menu"]), 5000)
        }

        function test_userStepAsksForTheCompanyFirst() {
            verify(session.signIn(session.uniqueEmail("semempresa")))
            const page = createTemporaryObject(onboardingPage, top)
            // The second dot leads to the ERP-user page without choosing a company.
            press("pageDot1")
            tryCompare(page.model, "pageIndex", 1)
            press("userCard")
            tryVerify(() => host.alertDialog.opened, 5000)
            compare(host.alertDialog.title, "Selecione a Empresa")
            verify(!find("userDropDown"))
        }
    }
}
