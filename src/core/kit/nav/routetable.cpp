/*
 * Holds the app's routes in one static table that is built on the first call. Lookups by name or
 * by location scan it linearly and return a pointer to the first match, or null.
 */
#include "kit/nav/routetable.h"

namespace vexo {

const QList<AppRoute> &appRoutes()
{
    using P = ParamType;
    // The pointers the find functions return point into this list and stay valid for the program's
    // lifetime.
    static const QList<AppRoute> routes = {
        {"_initialize", "/", "", {}},
        {"Login", "login", "LoginWidget", {}},
        {"ProfileUsuario", "profileUsuario", "ProfileUsuarioWidget", {}},
        {"onboarding", "onboarding", "OnboardingWidget", {}},
        {"Menu", "menu", "MenuWidget", {}},
        {"configmensagem", "configmensagem", "ConfigmensagemWidget", {}},
        {"estabelecimentos", "estabelecimentos", "EstabelecimentosWidget",
         {{"codcli", P::Int}, {"cliente", P::String}}},
        {"ListaCobrancaPorUsuario", "ListaCobrancaPorUsuario", "ListaCobrancaPorUsuarioWidget", {}},
        {"ListaClientesDebSUPA", "ListaClientesDebSUPA", "ListaClientesDebSUPAWidget", {}},
        {"ListaTitulosDebSUPA", "ListaTitulosDebSUPA", "ListaTitulosDebSUPAWidget",
         {{"codcli", P::Int},
          {"cliente", P::String},
          {"cnpjcliente", P::String},
          {"telcob", P::String},
          {"telcobformatado", P::String},
          {"datainicio", P::String},
          {"datafim", P::String}}},
        {"MenuCobranca", "menuCobranca", "MenuCobrancaWidget", {}},
        {"ListaClientesDebPorRCA", "ListaClientesDebPorRCA", "ListaClientesDebPorRCAWidget", {}},
        {"pdfpage", "pdfpage", "PdfpageWidget", {{"pdf", P::UploadedFile}, {"nome", P::String}}},
        {"InstanciaWpp", "instanciaWpp", "InstanciaWppWidget", {}},
        {"LoginCopy", "loginCopy", "LoginCopyWidget", {}},
    };
    return routes;
}

const AppRoute *findRouteByName(const QString &name)
{
    for (const AppRoute &route : appRoutes()) {
        // The first route with this name wins.
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

const AppRoute *findRouteByLocation(const QString &location)
{
    for (const AppRoute &route : appRoutes()) {
        // The match uses location(), so "/menu" finds the route whose path is "menu" and "/" finds
        // the root. Text that includes a query matches no route.
        if (route.location() == location)
            return &route;
    }
    return nullptr;
}

QString signInDependentPage(bool loggedIn)
{
    // Signed-in users get OnboardingWidget; everyone else gets LoginWidget.
    return loggedIn ? QStringLiteral("OnboardingWidget") : QStringLiteral("LoginWidget");
}

} // namespace vexo
