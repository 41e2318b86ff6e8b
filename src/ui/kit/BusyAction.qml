import QtQml

// Runs a button's action and keeps `loading` set until it has finished, so that presses
// that fall while it runs are ignored. The action may return nothing (done at once), a
// promise (done when it settles) or an object with a `finished` signal (done when that
// fires). A failure still clears `loading` and is then passed on, not swallowed: a
// thrown error is rethrown, and trigger() returns the promise it chained, which rejects
// with the action's error. Once the owning control is gone, a late finish changes nothing.
QtObject {
    id: root
    property var action
    property bool loading: false

    // Shared with the callbacks, which may outlive this object.
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function trigger() {
        if (loading || typeof action !== "function")
            return undefined
        loading = true
        const life = root.life
        const done = function () {
            if (life.alive)
                root.loading = false
        }
        let result
        try {
            result = action()
        } catch (error) {
            done()
            throw error
        }
        if (result && typeof result.then === "function") {
            return result.then(function (value) { done(); return value },
                               function (error) { done(); throw error })
        } else if (result && result.finished && typeof result.finished.connect === "function") {
            const onFinished = function () {
                result.finished.disconnect(onFinished)
                done()
            }
            result.finished.connect(onFinished)
        } else {
            done()
        }
        return undefined
    }
}
