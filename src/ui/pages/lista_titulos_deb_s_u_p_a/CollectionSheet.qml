import Vexo

// The bottom sheet a recording component opens in: not dismissed by a tap on the barrier,
// so a half-filled record is not lost by a stray tap.
ComponentSheet {
    dismissOnBarrier: false
}
