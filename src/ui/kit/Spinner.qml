import QtQuick
import QtQuick.Shapes
import Vexo

// Indeterminate circular spinner: a three-quarter ring turning once a second.
Item {
    id: root
    property color color: AppTheme.accent1
    property real strokeWidth: Math.max(2, width / 10)
    property bool running: visible

    implicitWidth: 23
    implicitHeight: 23
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Carregando")

    Shape {
        anchors.fill: parent
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.running
        }
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.strokeWidth) / 2
                radiusY: (root.height - root.strokeWidth) / 2
                startAngle: -90
                sweepAngle: 270
            }
        }
    }
}
