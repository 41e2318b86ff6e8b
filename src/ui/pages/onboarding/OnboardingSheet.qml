import QtQuick
import Vexo

// The bottom sheet the two onboarding steps open in: transparent, over an opaque
// light-grey barrier that closes it when tapped. A step asks to close it through its
// model's closeRequested().
AppBottomSheet {
    id: sheet

    default property alias step: holder.data

    barrierColor: AppTheme.primaryBackground
    dismissOnBarrier: true
    onClosed: destroy()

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
