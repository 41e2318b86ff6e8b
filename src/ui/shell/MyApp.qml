import QtQuick
import QtQuick.Controls.Basic
import Vexo

// The application window: the page stack that mirrors the router, the splash image while
// the sign-in state is not known yet, and the host of snack bars and alert dialogs.
ApplicationWindow {
    id: window

    // Set by start-up; the window's own state (router, notifier, splash timer).
    required property MyAppState appState
    // The page type on top of the stack ("LoginWidget", ...), for start-up measurements.
    readonly property string currentPageType: pages.currentPageType

    title: "Aplicativo para análise de cobrança do ERP Winthor"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    color: "white"
    locale: Qt.locale("pt_BR")

    PageStackView {
        id: pages
        objectName: "pageStackView"
        anchors.fill: parent
        pageStack: window.appState.pageStack
        visible: !window.appState.loading
    }

    SplashScreen {
        anchors.fill: parent
        visible: window.appState.loading
    }

    // Snack bars and alerts asked for through UserMessages; it also reports each closed
    // alert, so flows waiting on "Ok" go on.
    MessageHost {}

    // The desktop's share sheet for files and its picture picker.
    PlatformHost {}
}
