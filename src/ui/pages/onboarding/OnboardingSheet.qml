import Vexo

// The bottom sheet the two onboarding steps open in, over an opaque light-grey barrier
// that closes it when tapped.
ComponentSheet {
    barrierColor: AppTheme.primaryBackground
    dismissOnBarrier: true
    onClosed: destroy()
}
