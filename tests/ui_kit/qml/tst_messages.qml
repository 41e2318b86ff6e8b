import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 500
    height: 700

    MessageHost { id: host }

    TestCase {
        name: "Messages"
        when: windowShown

        function cleanup() {
            host.snackBar.hide()
            host.pendingAlerts = []
            host.alertDialog.close()
            tryCompare(host.alertDialog, "visible", false)
        }

        function test_newSnackBarReplacesTheCurrent() {
            UserMessages.showSnackBar("Iniciando Envio da Mensagem", 1800, "#39d2c0", "#101213")
            compare(host.snackBar.text, "Iniciando Envio da Mensagem")
            compare(host.snackBar.color, Qt.color("#39d2c0"))
            UserMessages.showSnackBar("Mensagem enviada para fila!", 50, "#ff5963", "")
            compare(host.snackBar.text, "Mensagem enviada para fila!")
            compare(host.snackBar.color, Qt.color("#ff5963"))
            verify(host.snackBar.shown)
            tryCompare(host.snackBar, "shown", false, 2000)
        }

        function test_hideRequest() {
            UserMessages.showSnackBar("OK", 10000, "", "")
            verify(host.snackBar.shown)
            UserMessages.hideCurrentSnackBar()
            verify(!host.snackBar.shown)
        }

        function test_alertsOneAtATimeClosedByOk() {
            UserMessages.showAlert("Erro", "Erro ao buscar dados do Usuario")
            UserMessages.showAlert("Sucesso", "Cadastro efetuado")
            tryCompare(host.alertDialog, "opened", true)
            compare(host.alertDialog.title, "Erro")
            const ok = findChild(host.alertDialog.contentItem, "okButton")
            mouseClick(ok)
            tryCompare(host.alertDialog, "title", "Sucesso")
            tryCompare(host.alertDialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(host.alertDialog, "visible", false)
        }
    }
}
