import QtQuick
import Vexo

// Wraps an element and plays `info`'s entrance effects on it once it is first shown:
// forward once; with loop, forever (back and forth with reverse); with reverse alone,
// forward and then backwards once, ending where it began.
Item {
    id: root

    property AnimationInfo info
    // Milliseconds into the effects; driven by the animation below.
    property real time: 0
    readonly property animationFrame frame: info ? info.frameAt(time) : noFrame
    readonly property bool running: player.running
    property animationFrame noFrame

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
    opacity: frame.shown ? frame.opacity : 0
    transform: [
        Scale {
            origin.x: root.width / 2
            origin.y: root.height / 2
            xScale: root.frame.scaleX
            yScale: root.frame.scaleY
        },
        Translate {
            x: root.frame.x
            y: root.frame.y
        }
    ]

    Component.onCompleted: if (info) player.start()

    SequentialAnimation {
        id: player
        loops: root.info && root.info.loop ? Animation.Infinite : 1
        NumberAnimation {
            target: root
            property: "time"
            from: 0
            to: root.info ? root.info.totalDuration : 0
            duration: root.info ? root.info.totalDuration : 0
        }
        NumberAnimation {
            target: root
            property: "time"
            // Without reverse this step holds the end state instead of running back.
            from: root.info ? root.info.totalDuration : 0
            to: root.info && root.info.reverse ? 0 : from
            duration: root.info && root.info.reverse ? root.info.totalDuration : 0
        }
    }
}
