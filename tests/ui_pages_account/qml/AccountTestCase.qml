import QtQuick
import QtTest

// What the account screens' cases share: finding items in the window (pages, sheets and
// dialogs alike), typing like a user, and a signed-out start against the local backend.
TestCase {
    id: testCase

    // The window's content, which holds the popups' overlay too.
    required property Item scene

    when: windowShown

    function findWhere(item, accept) {
        if (!item)
            return null
        if (accept(item))
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findWhere(kids[i], accept)
            if (hit)
                return hit
        }
        return null
    }
    function find(name) {
        return findWhere(scene.parent, it => it.objectName === name && it.visible)
    }
    function findText(text) {
        return findWhere(scene.parent, it => it.text === text && it.visible)
    }
    // Whether the whole of `item` lies inside the window (a swiped-away tab does not).
    function onScreen(item) {
        const p = item.mapToItem(scene, 0, 0)
        return item.visible && p.x >= 0 && p.y >= 0 && p.x + item.width <= scene.width
    }
    function typeInto(field, text) {
        mouseClick(field)
        tryVerify(() => field.activeFocus)
        for (const ch of text)
            keyClick(ch)
    }
    function press(name) {
        tryVerify(() => find(name) !== null, 10000, name + " shown")
        const item = find(name)
        // Layouts place their items when the frame is prepared.
        waitForRendering(scene)
        tryVerify(() => onScreen(item), 5000, name + " on screen")
        mouseClick(item)
    }

    // Whether the router's stack holds exactly these routes, bottom first.
    function routeIs(names) {
        return JSON.stringify(session.routeNames()) === JSON.stringify(names)
    }

    function init() {
        if (!session.ready)
            skip("no usable backend configured (run through scripts/test)")
        session.start()
    }
}
