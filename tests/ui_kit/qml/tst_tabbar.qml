import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 400
    height: 100

    Component {
        id: barComponent
        AppButtonTabBar {
            width: 300
            height: 48
            tabs: ["Entrar", "Cadastrar", "Terceira"]
            labelColor: "#ffffff"
            unselectedLabelColor: "#39d2c0"
        }
    }
    Component {
        id: controllerComponent
        TabController { length: 3 }
    }

    TestCase {
        name: "ButtonTabBar"
        when: windowShown

        function make() {
            const controller = createTemporaryObject(controllerComponent, root)
            return createTemporaryObject(barComponent, root, { controller: controller })
        }
        function tab(bar, i) { return findChild(bar, "tab" + i) }

        function test_startsSelectedWithoutAnimating() {
            const bar = make()
            compare(bar.progress, 1)
            compare(bar.labelColorOf(0), Qt.color("#ffffff"))
            compare(bar.labelColorOf(1), Qt.color("#39d2c0"))
        }

        function test_tapSelectsAndCrossFades() {
            const bar = make()
            const taps = []
            bar.tap.connect(function (i) { taps.push(i) })
            mouseClick(tab(bar, 1))
            compare(taps, [1])
            compare(bar.controller.index, 1)
            compare(bar.currentIndex, 1)
            compare(bar.previousIndex, 0)
            verify(bar.progress < 1)
            // Halfway the two swap weights; the third tab stays unselected throughout.
            verify(Math.abs(bar.weightOf(0) + bar.weightOf(1) - 1) < 1e-9)
            compare(bar.weightOf(2), 0)
            tryCompare(bar, "progress", 1, 1000)
            compare(bar.labelColorOf(1), Qt.color("#ffffff"))
            compare(bar.labelColorOf(0), Qt.color("#39d2c0"))
        }

        function test_tappingSelectedTabReportsWithoutAnimation() {
            const bar = make()
            const taps = []
            bar.tap.connect(function (i) { taps.push(i) })
            mouseClick(tab(bar, 0))
            compare(taps, [0])
            compare(bar.progress, 1)
            compare(bar.previousIndex, -1)
        }

        function test_controllerChangeAnimatesLikeATap() {
            const bar = make()
            bar.controller.index = 2
            compare(bar.currentIndex, 2)
            compare(bar.previousIndex, 0)
            verify(bar.progress < 1)
            compare(bar.weightOf(1), 0)
            tryCompare(bar, "progress", 1, 1000)
        }
    }
}
