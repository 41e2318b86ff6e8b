import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 400
    height: 400

    Component {
        id: animatorComponent
        PageLoadAnimator {
            Rectangle { width: 50; height: 50; color: "red" }
        }
    }
    Component {
        id: infoComponent
        AnimationInfo {
            AnimationEffect { kind: AnimationEffect.Fade; delay: 0; duration: 60; from: 0; to: 1 }
            AnimationEffect { kind: AnimationEffect.Move; from: Qt.point(0, 20); to: Qt.point(0, 0) }
        }
    }

    TestCase {
        name: "AnimationAndTheme"
        when: windowShown

        function animate(loop, reverse) {
            const info = createTemporaryObject(infoComponent, root, { loop: loop, reverse: reverse })
            return createTemporaryObject(animatorComponent, root, { info: info })
        }

        function test_playsOnceToTheEnd() {
            const a = animate(false, false)
            verify(a.running)
            tryCompare(a, "running", false, 2000)
            compare(a.opacity, 1)
            compare(a.frame.y, 0)
        }

        function test_reverseAloneEndsWhereItBegan() {
            const a = animate(false, true)
            tryCompare(a, "running", false, 2000)
            compare(a.opacity, 0)
            compare(a.frame.y, 20)
        }

        function test_loopWithReverseNeverStops() {
            const a = animate(true, true)
            wait(400)
            verify(a.running)
        }

        function test_imagesArePackaged_data() {
            return [
                { tag: "splash", file: "Icon-512_(2).png" },
                { tag: "logo", file: "logoGrande_(1).png" },
                { tag: "mark", file: "LogoV.png" },
                { tag: "photo", file: "sales1.jpeg" },
                { tag: "illustration", file: "9d2ca41e-697f-41c5-bbea-7ed99a27b3c3.png" },
                { tag: "badge", file: "pngtree-vector-add-icon-png-image_956621[2].jpg" }
            ]
        }
        function test_imagesArePackaged(data) {
            const image = createTemporaryQmlObject(
                "import QtQuick; Image { asynchronous: false }", root)
            image.source = AppTheme.image(data.file)
            compare(image.status, Image.Ready)
            verify(image.sourceSize.width > 0)
        }

        function test_fontsAreRegistered() {
            const families = Qt.fontFamilies()
            const wanted = ["Montserrat", "Lexend Deca", "Outfit", "Roboto",
                            AppTheme.iconFamily, AppTheme.brandIconFamily]
            for (let i = 0; i < wanted.length; ++i)
                verify(families.indexOf(wanted[i]) >= 0, wanted[i])
        }
    }
}
