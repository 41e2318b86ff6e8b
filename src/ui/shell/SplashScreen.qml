import QtQuick
import Vexo

// Shown instead of any page while the sign-in state is not known yet (and for at least
// the first second): the app icon, scaled to fit without cropping.
Item {
    Accessible.role: Accessible.Graphic
    Accessible.name: "Vexo Vivor"

    Image {
        anchors.fill: parent
        anchors.margins: 48
        source: AppTheme.image("Icon-512_(2).png")
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 512
        sourceSize.height: 512
    }
}
