import Vexo

// Route "LoginCopy": the sign-in page with its text styles taken from the theme by name.
LoginPage {
    namedStyles: true
}
