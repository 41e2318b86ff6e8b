import QtQuick
import QtQuick.Shapes

// Rounds the corners of whatever lies below it by painting the area outside each rounded
// corner in the background colour. Works on every scene-graph backend (no shader needed).
Shape {
    id: root

    property real radius: 16
    property color color: "white"
    property bool roundLeft: true
    property bool roundRight: true

    component Corner: ShapePath {
        id: corner
        // The corner point and the directions towards the inside of the item.
        property real cx
        property real cy
        property real dx
        property real dy
        strokeColor: "transparent"
        fillColor: root.color
        startX: cx
        startY: cy
        PathLine { x: corner.cx + corner.dx * root.radius; y: corner.cy }
        PathArc {
            x: corner.cx
            y: corner.cy + corner.dy * root.radius
            radiusX: root.radius
            radiusY: root.radius
            direction: corner.dx * corner.dy > 0 ? PathArc.Counterclockwise : PathArc.Clockwise
        }
        PathLine { x: corner.cx; y: corner.cy }
    }

    Accessible.ignored: true
    data: [
        Corner { cx: 0; cy: 0; dx: 1; dy: 1; fillColor: root.roundLeft ? root.color : "transparent" },
        Corner { cx: 0; cy: root.height; dx: 1; dy: -1; fillColor: root.roundLeft ? root.color : "transparent" },
        Corner { cx: root.width; cy: 0; dx: -1; dy: 1; fillColor: root.roundRight ? root.color : "transparent" },
        Corner { cx: root.width; cy: root.height; dx: -1; dy: -1; fillColor: root.roundRight ? root.color : "transparent" }
    ]
}
