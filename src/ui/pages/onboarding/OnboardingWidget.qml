import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vexo

// Route "onboarding" (and the root route while someone is signed in): company, ERP user,
// done. Passes straight on to the menu when onboarding was already concluded.
Rectangle {
    id: root

    readonly property OnboardingModel model: OnboardingModel {}
    PageModelLifecycle { model: root.model }

    function goToPage(index, durationMs) {
        model.pageIndex = index
        pageSlide.duration = durationMs
        pageSlide.to = model.pageIndex * pages.width
        pageSlide.restart()
    }

    // Each sheet is made anew on opening, so its step starts empty and reloads its list;
    // it destroys itself (releasing its model) once closed.
    function openSheet(component) {
        const sheet = component.createObject(root)
        sheet.closed.connect(root.model.rebuild)
        sheet.open()
    }

    color: "white"
    Accessible.name: "Onboarding"
    Component.onCompleted: Qt.callLater(model.runStart)

    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    AnimationInfo {
        id: containerAnimation
        loop: true
        reverse: true
        AnimationEffect { kind: AnimationEffect.Move; delay: 0; duration: 3200; easing.type: Easing.OutQuad; from: Qt.point(0, -80); to: Qt.point(0, 0) }
        AnimationEffect { kind: AnimationEffect.Move; delay: 3200; duration: 3200; easing.type: Easing.InOutQuad; from: Qt.point(0, 0); to: Qt.point(0, -80) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 420
            clip: true
            PageLoadAnimator {
                anchors.horizontalCenter: parent.horizontalCenter
                info: containerAnimation
                OnboardingMosaic {}
            }
        }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(root.width, 670)
            Layout.preferredHeight: 320
            color: "white"

            ListView {
                id: pages
                anchors.fill: parent
                anchors.bottomMargin: 40
                orientation: ListView.Horizontal
                interactive: false
                clip: true
                model: 3
                NumberAnimation on contentX {
                    id: pageSlide
                    running: false
                    easing.type: Easing.InOutQuad
                }
                onWidthChanged: contentX = root.model.pageIndex * width
                delegate: Item {
                    required property int index
                    width: pages.width
                    height: pages.height
                    Loader {
                        anchors.fill: parent
                        sourceComponent: [companyPage, userPage, donePage][parent.index]
                    }
                }
            }

            Row {
                id: dots
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                spacing: 8
                Repeater {
                    model: 3
                    delegate: Rectangle {
                        required property int index
                        readonly property bool current: index === root.model.pageIndex
                        objectName: "pageDot" + index
                        width: current ? 40 : 10
                        height: 10
                        radius: 5
                        color: current ? "#101213" : AppTheme.accent4
                        Behavior on width { NumberAnimation { duration: 200 } }
                        Accessible.role: Accessible.Button
                        Accessible.name: "Página " + (index + 1)
                        Accessible.onPressAction: root.goToPage(index, 500)
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -4
                            onClicked: root.goToPage(parent.index, 500)
                        }
                    }
                }
            }
        }
    }

    component StepCard: Rectangle {
        id: card
        property string label
        signal activated()
        width: 258
        height: 100
        radius: 12
        color: "white"
        border.color: AppTheme.primaryBackground
        border.width: 2
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()
        Column {
            anchors.centerIn: parent
            spacing: 6
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "check_circle"
                size: 36
                color: AppTheme.secondary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.label
                font: AppTheme.titleMedium.font
                color: AppTheme.primaryText
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.activated()
        }
    }

    component AdvanceButton: AppButton {
        text: "Avançar"
        color: "#056B3A"
        implicitWidth: 150
        implicitHeight: 44
        textStyle: AppTheme.titleSmall.override("Lexend Deca", "white", 16, 500)
    }

    Component {
        id: companyPage
        ColumnLayout {
            spacing: 24
            StepCard {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                objectName: "companyCard"
                label: "Selecionar Empresa"
                onActivated: root.openSheet(step1Sheet)
            }
            AdvanceButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "advanceCompany"
                visible: root.model.showAdvanceCompany
                pressAction: () => root.goToPage(1, 300)
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: userPage
        ColumnLayout {
            spacing: 24
            StepCard {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                objectName: "userCard"
                label: "Selecionar Usuário"
                onActivated: if (root.model.requestUserStep()) root.openSheet(step2Sheet)
            }
            AdvanceButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "advanceUser"
                visible: root.model.showAdvanceUser
                pressAction: () => root.goToPage(2, 300)
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: donePage
        ColumnLayout {
            spacing: 12
            OnboardingTexts {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                title: "Cadastro Inicial Concluído!"
                subtitle: "Agora você já pode utilizar o sistema"
            }
            AppButton {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                objectName: "concludeButton"
                visible: root.model.showConclude
                text: "Concluir"
                color: AppTheme.primaryText
                implicitWidth: 170
                implicitHeight: 44
                textStyle: AppTheme.titleSmall.override("Lexend Deca", "white", 16, 500)
                pressAction: () => root.model.conclude()
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: step1Sheet
        OnboardingSheet {
            OnboardStep1Widget {}
        }
    }

    Component {
        id: step2Sheet
        OnboardingSheet {
            OnboardStep2Widget {}
        }
    }
}
