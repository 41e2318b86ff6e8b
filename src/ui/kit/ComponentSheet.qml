import QtQuick
import QtQuick.Controls.Basic
import Vexo

// A bottom sheet that shows one component (declared inside it) and closes when the
// component's model asks (closeRequested()). Transparent: the component draws its own
// panels. When the component is taller than the window, the sheet scrolls.
AppBottomSheet {
    id: sheet

    default property alias component: holder.data

    contentItem: Flickable {
        id: scroller
        implicitHeight: holder.childrenRect.height
        contentWidth: width
        contentHeight: holder.childrenRect.height
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true
        ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Item {
            id: holder
            width: scroller.width
            height: childrenRect.height
        }
    }

    Connections {
        target: holder.children.length > 0 ? holder.children[0].model : null
        function onCloseRequested() { sheet.close() }
    }
}
