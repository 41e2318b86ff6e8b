import QtQuick
import Vexo

// The bottom sheet a recording component opens in: transparent, not dismissed by a tap on
// the barrier; the component asks to close it through its model's closeRequested().
AppBottomSheet {
    id: sheet

    default property alias component: holder.data

    dismissOnBarrier: false

    contentItem: Item {
        implicitHeight: holder.childrenRect.height
        Item {
            id: holder
            width: parent.width
            height: childrenRect.height
        }
    }

    Connections {
        target: holder.children.length > 0 ? holder.children[0].model : null
        function onCloseRequested() { sheet.close() }
    }
}
