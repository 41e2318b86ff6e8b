#pragma once
// The application's one light theme: its colours, its eleven text styles (all in
// "Montserrat"), the icon font families and the packaged images. Stateless and constant;
// QML reads it as the singleton AppTheme, C++ through AppTheme::instance().

#include "textstyle.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace vexo::ui {

class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor alternate MEMBER alternate CONSTANT)
    Q_PROPERTY(QColor primaryText MEMBER primaryText CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor primaryBackground MEMBER primaryBackground CONSTANT)
    Q_PROPERTY(QColor secondaryBackground MEMBER secondaryBackground CONSTANT)
    Q_PROPERTY(QColor accent1 MEMBER accent1 CONSTANT)
    Q_PROPERTY(QColor accent2 MEMBER accent2 CONSTANT)
    Q_PROPERTY(QColor accent3 MEMBER accent3 CONSTANT)
    Q_PROPERTY(QColor accent4 MEMBER accent4 CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor info MEMBER info CONSTANT)

    Q_PROPERTY(vexo::ui::TextStyle displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(vexo::ui::TextStyle bodySmall MEMBER bodySmall CONSTANT)
    // The same styles grouped, for code written against a typography object.
    Q_PROPERTY(vexo::ui::AppTheme *typography READ typography CONSTANT)

    // Icon fonts: Material Icons by ligature name ("calendar_today"), brand logos by code
    // point ("\uf232" is WhatsApp).
    Q_PROPERTY(QString iconFamily MEMBER iconFamily CONSTANT)
    Q_PROPERTY(QString brandIconFamily MEMBER brandIconFamily CONSTANT)

public:
    explicit AppTheme(QObject *parent = nullptr);

    static AppTheme *instance();
    static AppTheme *create(QQmlEngine *, QJSEngine *);

    const QColor primary{0xFF4B39EF};
    const QColor secondary{0xFF39D2C0};
    const QColor alternate{0xFFFF5963};
    const QColor primaryText{0xFF101213};
    const QColor secondaryText{0xFF57636C};
    const QColor primaryBackground{0xFFF1F4F8};
    const QColor secondaryBackground{0xFFFFFFFF};
    const QColor accent1{0xFF616161};
    const QColor accent2{0xFF757575};
    const QColor accent3{0xFFE0E0E0};
    const QColor accent4{0xFFEEEEEE};
    const QColor error{0xFFE21C3D};
    const QColor info{0xFF1C4494};

    const TextStyle displaySmall = style(24, 600, primaryText);
    const TextStyle headlineLarge = style(32, 400, primaryText);
    const TextStyle headlineMedium = style(22, 600, secondaryText);
    const TextStyle headlineSmall = style(20, 600, primaryText);
    const TextStyle titleLarge = style(22, 500, primaryText);
    const TextStyle titleMedium = style(18, 600, primaryText);
    const TextStyle titleSmall = style(16, 600, secondaryText);
    const TextStyle labelLarge = style(14, 500, primaryText);
    const TextStyle labelMedium = style(12, 500, primaryText);
    const TextStyle bodyMedium = style(14, 600, primaryText);
    const TextStyle bodySmall = style(14, 600, secondaryText);

    const QString iconFamily = QStringLiteral("Material Icons");
    const QString brandIconFamily = QStringLiteral("Font Awesome 6 Brands");

    AppTheme *typography() { return this; }

    // The address of a packaged image, by its file name under assets/images/.
    Q_INVOKABLE static QUrl image(const QString &fileName);
    // A plain style (no family, size, weight or colour set), the base screens override.
    Q_INVOKABLE static vexo::ui::TextStyle plainStyle() { return {}; }
    Q_INVOKABLE static vexo::ui::TextStyle lerpStyle(const vexo::ui::TextStyle &a,
                                                     const vexo::ui::TextStyle &b, qreal t);
    Q_INVOKABLE static QColor lerpColor(const QColor &a, const QColor &b, qreal t);

private:
    static TextStyle style(qreal size, int weight, const QColor &color);
};

} // namespace vexo::ui
