import QtQuick
import QtTest
import Vexo

Item {
    id: root
    width: 500
    height: 600

    Component {
        id: dropDownComponent
        AppDropDown {
            y: 10
            width: 300
            height: 50
            options: [10, 20, 30, 40]
            optionLabels: ["COMERCIAL NORTE", "Distribuidora Sul", "comercio leste"]
            hintText: "Selecione a empresa"
            searchHintText: "Pesquisar"
        }
    }
    Component {
        id: controllerComponent
        FormFieldController {}
    }

    TestCase {
        name: "DropDown"
        when: windowShown

        function findChild(item, objectName) {
            if (item.objectName === objectName)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findChild(kids[i], objectName)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item) {
                const found = findChild(item.contentItem, objectName)
                if (found)
                    return found
            }
            return null
        }

        function make(value) {
            const controller = createTemporaryObject(controllerComponent, root, { value: value })
            const dropDown = createTemporaryObject(dropDownComponent, root, { controller: controller })
            return dropDown
        }

        function test_valueNotAmongOptionsShowsHint() {
            const dropDown = make(99)
            compare(dropDown.hasCurrentValue, false)
            compare(findChild(dropDown, "shownText").text, "Selecione a empresa")
            compare(dropDown.controller.value, 99)
            dropDown.controller.value = 20
            compare(findChild(dropDown, "shownText").text, "Distribuidora Sul")
        }

        function test_shorterLabelsShowTheNumber() {
            const dropDown = make(40)
            compare(findChild(dropDown, "shownText").text, "40")
        }

        function test_searchFiltersAndClearsOnClose() {
            const dropDown = make(undefined)
            mouseClick(dropDown)
            tryCompare(dropDown, "menuOpen", true)
            keyClick(Qt.Key_C)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_M)
            compare(dropDown.searchText, "com")
            compare(dropDown.optionsModel.count, 2)
            keyClick(Qt.Key_Escape)
            tryCompare(dropDown, "menuOpen", false)
            compare(dropDown.searchText, "")
            mouseClick(dropDown)
            tryCompare(dropDown, "menuOpen", true)
            compare(dropDown.optionsModel.count, 4)
        }

        function test_pickSetsTheControllerAndReportsOnce() {
            const dropDown = make(10)
            const changes = []
            dropDown.changed.connect(function (v) { changes.push(v) })
            mouseClick(dropDown)
            tryCompare(dropDown, "menuOpen", true)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_U)
            keyClick(Qt.Key_L)
            keyClick(Qt.Key_Return) // the only match left
            tryCompare(dropDown, "menuOpen", false)
            compare(dropDown.controller.value, 20)
            compare(changes, [20])
            dropDown.pick(20) // re-picking the chosen option
            compare(changes, [20])
        }

        function test_accessibilityPressOpensAndEscapeReturnsFocus() {
            const dropDown = make(10)
            dropDown.Accessible.pressAction()
            tryCompare(dropDown, "menuOpen", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dropDown, "menuOpen", false)
            verify(dropDown.activeFocus)
        }

        function test_controllerChangeFromCodeIsReported() {
            const dropDown = make(10)
            const changes = []
            dropDown.changed.connect(function (v) { changes.push(v) })
            dropDown.controller.value = 30
            dropDown.controller.value = 30
            compare(changes, [30])
        }
    }
}
