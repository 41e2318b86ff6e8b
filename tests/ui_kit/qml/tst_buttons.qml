import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 600
    height: 400

    Component {
        id: buttonComponent
        AppButton {
            height: 40
            textStyle: AppTheme.bodyMedium.override("Montserrat", "white")
        }
    }
    Component {
        id: iconButtonComponent
        AppIconButton { iconName: "refresh" }
    }
    Component {
        id: toggleComponent
        ToggleIcon { onIconName: "visibility"; offIconName: "visibility_off" }
    }
    Component {
        id: pendingComponent
        // Stands in for a page model's running operation.
        QtObject { signal finished() }
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function findChild(item, objectName) {
            if (item.objectName === objectName)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findChild(item.children[i], objectName)
                if (found)
                    return found
            }
            return null
        }

        function test_secondPressWhileBusyIsIgnored() {
            let runs = 0
            let settle
            const button = createTemporaryObject(buttonComponent, root, {
                text: "Gravar",
                pressAction: function () {
                    ++runs
                    return new Promise(function (resolve) { settle = resolve })
                }
            })
            mouseClick(button)
            verify(button.loading)
            mouseClick(button)
            button.Accessible.pressAction()
            compare(runs, 1)
            settle()
            tryVerify(function () { return !button.loading })
            mouseClick(button)
            compare(runs, 2)
        }

        function test_spinnerKeepsTheWidth() {
            const pending = createTemporaryObject(pendingComponent, root)
            const button = createTemporaryObject(buttonComponent, root, {
                text: "Salvar alterações",
                pressAction: function () { return pending }
            })
            const before = button.width
            verify(before > 60)
            const spinner = findChild(button, "spinner")
            verify(!spinner.visible)
            mouseClick(button)
            verify(spinner.visible)
            compare(button.width, before)
            pending.finished()
            verify(!button.loading)
            verify(!spinner.visible)
        }

        function test_failingActionClearsSpinnerAndPassesErrorOn() {
            const button = createTemporaryObject(buttonComponent, root, {
                text: "Entrar",
                pressAction: function () { throw new Error("falhou") }
            })
            let message = ""
            try {
                button.trigger()
            } catch (e) {
                message = e.message
            }
            compare(message, "falhou")
            verify(!button.loading)
        }

        function test_rejectedPromiseClearsSpinner() {
            let fail
            const button = createTemporaryObject(buttonComponent, root, {
                text: "Entrar",
                pressAction: function () {
                    return new Promise(function (resolve, reject) { fail = reject })
                }
            })
            let passedOn = ""
            button.trigger().then(null, function (e) { passedOn = e.message })
            verify(button.loading)
            fail(new Error("falhou"))
            tryVerify(function () { return !button.loading })
            tryVerify(function () { return passedOn === "falhou" })
        }

        function test_destroyedWhileBusyIsLeftAlone() {
            const pending = createTemporaryObject(pendingComponent, root)
            const button = createTemporaryObject(buttonComponent, root, {
                text: "Gravar", pressAction: function () { return pending }
            })
            failOnWarning(/./)
            button.trigger()
            button.destroy()
            wait(0)
            pending.finished() // touching the destroyed button would warn
        }

        function test_longLabelShrinksThenElides() {
            const button = createTemporaryObject(buttonComponent, root, {
                text: "Um rótulo muito mais longo do que o botão permite mostrar",
                width: 170
            })
            const label = findChild(button, "label")
            waitForRendering(button)
            compare(label.lineCount, 1)
            verify(label.truncated)
            verify(label.width <= button.availableWidth)
        }

        function test_zeroSizeStyleWithIconIsIconOnly() {
            const button = createTemporaryObject(buttonComponent, root, {
                text: "Data", iconName: "calendar_today",
                textStyle: AppTheme.bodyMedium.override("Montserrat", "black", 0)
            })
            compare(button.effectiveLabel, "")
            verify(!findChild(button, "label").visible)
            compare(button.Accessible.name, "")
        }

        function test_keyboardEnterTriggers() {
            let runs = 0
            const button = createTemporaryObject(buttonComponent, root, {
                text: "Ir", pressAction: function () { ++runs }
            })
            button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(runs, 1)
        }

        function test_tabMovesInReadingOrder() {
            const form = createTemporaryQmlObject(
                "import QtQuick; import Vexo; Column {"
                + " AppButton { objectName: 'first'; text: 'Primeiro' }"
                + " AppIconButton { objectName: 'second'; iconName: 'add'; pressAction: function () {} }"
                + " AppButton { objectName: 'third'; text: 'Terceiro' } }", root)
            findChild(form, "first").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(findChild(form, "second").activeFocus)
            keyClick(Qt.Key_Tab)
            verify(findChild(form, "third").activeFocus)
        }

        function test_iconButtonWithoutActionIsDisabled() {
            const button = createTemporaryObject(iconButtonComponent, root)
            verify(!button.enabled)
            mouseClick(button)
            button.trigger()
            verify(!button.loading)
            let runs = 0
            button.pressAction = function () { ++runs }
            verify(button.enabled)
            mouseClick(button)
            compare(runs, 1)
        }

        function test_iconButtonHoverColour() {
            const button = createTemporaryObject(iconButtonComponent, root, {
                iconColor: "black", hoverIconColor: "red", pressAction: function () {}
            })
            compare(button.effectiveIconColor, Qt.color("black"))
            mouseMove(button, button.width / 2, button.height / 2)
            tryCompare(button, "hovered", true)
            compare(button.effectiveIconColor, Qt.color("red"))
        }

        function test_toggleFollowsTheScreensFlag() {
            const toggle = createTemporaryObject(toggleComponent, root)
            const icon = findChild(toggle, "icon")
            compare(icon.name, "visibility_off")
            let presses = 0
            toggle.clicked.connect(function () { ++presses })
            mouseClick(toggle)
            compare(presses, 1)
            compare(icon.name, "visibility_off")
            toggle.value = true
            compare(icon.name, "visibility")
        }
    }
}
