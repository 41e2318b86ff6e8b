import QtQuick
import QtQuick.Controls.Basic
import Vexo

// The StackView that shows what PageStack asks for. A page pushed with a fade comes in
// with a fade of its own length and leaves with a 300 ms fade; other pages use the
// standard slide. Covered pages stay alive (and keep their state) below the top one.
StackView {
    id: root

    required property PageStack pageStack
    readonly property string currentPageType: pageStack ? pageStack.currentPageType : ""
    // The fade of the operation running now, -1 for the standard transition.
    property int fadeMs: -1

    component Fade: Transition {
        id: fade
        property real from
        property real to
        NumberAnimation {
            property: "opacity"
            from: fade.from
            to: fade.to
            duration: Math.max(0, root.fadeMs)
        }
    }

    pushEnter: fadeMs >= 0 ? fadeIn : slideInFromRight
    pushExit: fadeMs >= 0 ? stay : slideOutToLeft
    popEnter: fadeMs >= 0 ? stay : slideInFromLeft
    popExit: fadeMs >= 0 ? fadeOut : slideOutToRight
    replaceEnter: slideInFromRight
    replaceExit: slideOutToLeft

    Fade { id: fadeIn; from: 0; to: 1 }
    Fade { id: fadeOut; from: 1; to: 0 }
    Transition { id: stay }
    Transition {
        id: slideInFromRight
        XAnimator { from: root.width; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideOutToLeft
        XAnimator { from: 0; to: -root.width / 3; duration: 250; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideInFromLeft
        XAnimator { from: -root.width / 3; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideOutToRight
        XAnimator { from: 0; to: root.width; duration: 250; easing.type: Easing.OutCubic }
    }

    onBusyChanged: if (!busy && pageStack) pageStack.releaseRemovedPages()

    Connections {
        target: root.pageStack
        function onPushRequested(page, fadeMs) {
            root.fadeMs = fadeMs
            root.push(page)
        }
        function onPopRequested(fadeMs) {
            // The page leaves as it came: a 300 ms fade after a fade-in, else a slide.
            root.fadeMs = fadeMs >= 0 ? 300 : -1
            root.pop()
        }
        function onReplaceRequested(pages, immediate) {
            root.fadeMs = -1
            root.replace(null, pages, immediate ? StackView.Immediate : StackView.ReplaceTransition)
            if (!root.busy)
                root.pageStack.releaseRemovedPages()
        }
        function onReplaceTopRequested(page) {
            root.fadeMs = -1
            root.replace(page)
        }
    }
}
