import Vexo

// Route "Login" (and the root route while nobody is signed in).
LoginPage {
    namedStyles: false
}
