import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Shapes
import Vexo

// The sign-in / account-creation page. Two routes show it ("Login" and "LoginCopy"); they
// differ only in how the text styles are named (`namedStyles`), which draws the same.
Rectangle {
    id: root

    // true: theme styles by name; false: the font family written out. Same result.
    property bool namedStyles: false
    readonly property LoginModel model: LoginModel {}
    PageModelLifecycle { model: root.model }

    function style(named, family, size, weight, color) {
        return namedStyles ? named.override(named.family, color, size, weight)
                           : AppTheme.plainStyle().override(family, color, size, weight)
    }

    color: "#14181B"
    Accessible.name: "Login"

    // A tap outside a field takes the keyboard focus away.
    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            y: 24
            spacing: 0

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 148
                Layout.preferredHeight: 103
                source: AppTheme.image("logoGrande_(1).png")
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }

            // The title, filled with a left-to-right gradient from white to teal.
            Shape {
                id: title
                readonly property font titleFont: root.style(AppTheme.headlineMedium, "Montserrat", 22, 600, "white").font
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                implicitWidth: titleMetrics.advanceWidth
                implicitHeight: titleMetrics.height
                Accessible.role: Accessible.Heading
                Accessible.name: titleMetrics.text

                TextMetrics {
                    id: titleMetrics
                    text: "Vexo Vivor"
                    font: title.titleFont
                }
                ShapePath {
                    strokeColor: "transparent"
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0
                        x2: title.implicitWidth; y2: 0
                        GradientStop { position: 0; color: "white" }
                        GradientStop { position: 1; color: "#2C4E5E" }
                    }
                    PathText {
                        x: 0
                        y: 0
                        text: titleMetrics.text
                        font: title.titleFont
                    }
                }
            }

            AppButtonTabBar {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                Layout.preferredWidth: Math.min(root.width - 32, 400)
                Layout.preferredHeight: 48
                tabs: ["Entrar", "Cadastrar"]
                controller: root.model.tabBarController
                labelStyle: root.style(AppTheme.titleMedium, "Outfit", 18, 500, undefined)
                labelColor: "white"
                unselectedLabelColor: AppTheme.secondary
            }

            SwipeView {
                id: tabPages
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(signInTab.implicitHeight, signUpTab.implicitHeight)
                Layout.topMargin: 8
                clip: true
                currentIndex: root.model.tabBarController.index
                onCurrentIndexChanged: root.model.tabBarController.index = currentIndex

                LoginSignInTab {
                    id: signInTab
                    model: root.model
                    styleOf: root.style
                }
                LoginSignUpTab {
                    id: signUpTab
                    model: root.model
                    styleOf: root.style
                }
            }
        }
    }
}
