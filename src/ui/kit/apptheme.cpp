/*
 * Provides one process-wide theme: the QML singleton factory returns the same static instance C++
 * uses, marked as C++-owned so the QML engine never deletes it.
 */
#include "apptheme.h"

#include <QJSEngine>

namespace vexo::ui {

AppTheme::AppTheme(QObject *parent) : QObject(parent) {}

AppTheme *AppTheme::instance()
{
    static AppTheme theme;
    return &theme;
}

AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *)
{
    AppTheme *theme = instance();
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

QUrl AppTheme::image(const QString &fileName)
{
    // Names such as "Icon-512_(2).png" carry characters a URL must escape.
    return QUrl(QStringLiteral("qrc:/qt/qml/Vexo/assets/images/")
                + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
}

TextStyle AppTheme::lerpStyle(const TextStyle &a, const TextStyle &b, qreal t)
{
    // These static wrappers expose the TextStyle and colour interpolation helpers to QML as
    // invokable calls.
    return TextStyle::lerp(a, b, t);
}

QColor AppTheme::lerpColor(const QColor &a, const QColor &b, qreal t)
{
    return vexo::ui::lerpColor(a, b, t);
}

TextStyle AppTheme::style(qreal size, int weight, const QColor &color)
{
    // Each theme style shares the Montserrat family; only size, weight and colour vary.
    TextStyle s;
    s.family = QStringLiteral("Montserrat");
    s.fontSize = size;
    s.fontWeight = weight;
    s.color = color;
    return s;
}

} // namespace vexo::ui
