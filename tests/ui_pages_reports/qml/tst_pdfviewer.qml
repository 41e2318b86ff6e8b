import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 400
    height: 600

    Component {
        id: viewerComponent
        AppPdfViewer { width: 400; height: 600 }
    }

    TestCase {
        name: "AppPdfViewer"
        when: windowShown

        function findSpinners(item, list) {
            if (item instanceof Spinner && item.visible)
                list.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findSpinners(item.children[i], list)
            return list
        }

        function test_emptyShowsNothing() {
            const viewer = createTemporaryObject(viewerComponent, root)
            compare(viewer.document.status, PdfBytesDocument.Empty)
            compare(viewer.pageList.count, 0)
            compare(findSpinners(viewer, []).length, 0)
        }

        function test_pagesOneBelowTheOther() {
            const viewer = createTemporaryObject(viewerComponent, root, { fileBytes: fixtures.twoPagePdf })
            tryCompare(viewer.document, "status", PdfBytesDocument.Ready)
            tryCompare(viewer.pageList, "count", 2)
            const first = viewer.pageList.itemAtIndex(0)
            verify(first)
            compare(first.width, 400)
            // A4 is taller than wide: the page keeps its proportions at the viewer's width.
            fuzzyCompare(first.height, 400 * 842 / 595, 2)
            tryVerify(() => first.children[0].rendered)
            const second = viewer.pageList.itemAtIndex(1)
            verify(second && second.y >= first.y + first.height)
        }

        function test_unreadableDocumentShowsNothing() {
            const viewer = createTemporaryObject(viewerComponent, root, { fileBytes: fixtures.notPdf })
            tryCompare(viewer.document, "status", PdfBytesDocument.Error)
            compare(viewer.pageList.count, 0)
            compare(findSpinners(viewer, []).length, 0)
        }

        function test_newBytesReplaceTheDocument() {
            const viewer = createTemporaryObject(viewerComponent, root, { fileBytes: fixtures.twoPagePdf })
            tryCompare(viewer.document, "status", PdfBytesDocument.Ready)
            viewer.fileBytes = fixtures.notPdf
            tryCompare(viewer.document, "status", PdfBytesDocument.Error)
            compare(viewer.pageList.count, 0)
            viewer.fileBytes = new ArrayBuffer(0)
            compare(viewer.document.status, PdfBytesDocument.Empty)
        }
    }
}
