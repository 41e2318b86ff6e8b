import QtQuick
import Vexo

// A PDF from bytes in memory: its pages one below the other, scrolling vertically, each as
// wide as the viewer. A spinner shows while the document or a page is loading; without
// bytes, or when they are not a readable PDF, the box stays empty.
Item {
    id: root

    property var fileBytes
    readonly property alias document: pdf
    readonly property alias pageList: pages

    PdfBytesDocument {
        id: pdf
        fileBytes: root.fileBytes ? root.fileBytes : new ArrayBuffer(0)
    }

    Spinner {
        anchors.centerIn: parent
        width: 50
        height: 50
        visible: pdf.status === PdfBytesDocument.Loading
    }

    ListView {
        id: pages
        anchors.fill: parent
        clip: true
        spacing: 8
        model: pdf.status === PdfBytesDocument.Ready ? pdf.pageCount : 0
        cacheBuffer: height
        boundsBehavior: Flickable.StopAtBounds
        delegate: Rectangle {
            required property int index
            readonly property size points: pdf.pagePointSize(index)
            width: pages.width
            height: points.width > 0 ? width * points.height / points.width : width * 1.414
            color: "white"
            // Named apart from the item's own properties ("document", "page"), which
            // would otherwise shadow them in its bindings.
            PdfPageItem {
                id: pageItem
                anchors.fill: parent
                document: pdf
                page: parent.index
            }
            Spinner {
                anchors.centerIn: parent
                width: 50
                height: 50
                visible: !pageItem.rendered
            }
        }
    }
}
