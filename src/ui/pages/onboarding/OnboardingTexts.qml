import QtQuick
import Vexo

// A heading and its line under it, entering one after the other (200 ms, then 300 ms:
// shown, faded in, moved up 20 px and grown from 90 %).
Column {
    id: root

    property string title
    property string subtitle

    spacing: 8

    component TextEntrance: AnimationInfo {
        property int start
        AnimationEffect { kind: AnimationEffect.Visibility; delay: 0; duration: start; from: false; to: true }
        AnimationEffect { kind: AnimationEffect.Fade; delay: start; duration: 300; easing.type: Easing.InOutQuad; from: 0; to: 1 }
        AnimationEffect { kind: AnimationEffect.Move; delay: start; duration: 300; from: Qt.point(0, 20); to: Qt.point(0, 0) }
        AnimationEffect { kind: AnimationEffect.Scale; delay: start; duration: 300; from: 0.9; to: 1 }
    }

    PageLoadAnimator {
        anchors.horizontalCenter: parent.horizontalCenter
        info: TextEntrance { start: 200 }
        Text {
            text: root.title
            font: AppTheme.displaySmall.override("Montserrat", undefined, 24, 700).font
            color: AppTheme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    PageLoadAnimator {
        anchors.horizontalCenter: parent.horizontalCenter
        info: TextEntrance { start: 300 }
        Text {
            text: root.subtitle
            font: AppTheme.bodySmall.font
            color: AppTheme.secondaryText
        }
    }
}
