import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 600
    height: 800

    Component {
        id: pageComponent
        PdfpageWidget {
            anchors.fill: parent
            pdf: fixtures.reportFile
            nome: "REL8050"
        }
    }

    TestCase {
        name: "PdfpageWidget"
        when: windowShown

        function test_showsTheReportAndSharesItUnderItsName() {
            const page = createTemporaryObject(pageComponent, root)
            const viewer = page.pdfWidget.viewer
            tryCompare(viewer.document, "status", PdfBytesDocument.Ready)
            tryCompare(viewer.pageList, "count", 2)

            mouseClick(page.pdfWidget.shareButton)
            tryVerify(() => sharedFiles.log().length === 1)
            // Shared under the page's name, not the name the decoded file was given.
            verify(sharedFiles.log()[0].endsWith("/REL8050.pdf application/pdf"), sharedFiles.log()[0])
        }
    }
}
