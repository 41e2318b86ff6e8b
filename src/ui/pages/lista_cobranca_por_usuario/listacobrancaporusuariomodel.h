#pragma once
// Collections recorded per ERP user, as the company's gateway lists them, for a paged
// table. Each entry becomes a row of four ready texts (date, user, titles, value) in the
// plain form the gateway sent them, so the table only draws.

#include "app/pagemodel.h"
#include "appdatatablecontroller.h"
#include "kit/json.h"

#include <QFuture>
#include <QVariantList>
#include <QtQmlIntegration>

namespace vexo {

class ListaCobrancaPorUsuarioModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vexo::ui::AppDataTableController *tableController READ tableController CONSTANT)
    // True until the first answer of the gateway; later rebuilds keep the old rows meanwhile.
    Q_PROPERTY(bool loading READ loading NOTIFY rowsChanged)
    // One map per entry: "data", "usuario", "qt", "valor" (texts).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit ListaCobrancaPorUsuarioModel(QObject *parent = nullptr);

    ui::AppDataTableController *tableController() const { return m_tableController; }
    bool loading() const { return m_loading; }
    QVariantList rows() const { return m_rows; }

    // A build of the page: asks the gateway again.
    QFuture<void> load();
    Q_INVOKABLE void rebuild() { load(); }
    Q_INVOKABLE void back();
    Q_INVOKABLE void openConfigMensagem();

    // A JSON value as shown in a cell: a text as it is; an integral number without
    // fraction; any other number as its shortest decimal text with at least one digit
    // after the point; other values as JSON. Empty for null.
    static QString plainText(const Json &value);
    // The cell of `item` at `path`: `placeholder` when the field is absent or its text is
    // empty.
    static QString cellText(const Json &item, const char *path, const QString &placeholder);
    // The table rows of a gateway answer: none without a "data" list.
    static QVariantList rowsFrom(const std::optional<Json> &body);

signals:
    void rowsChanged();

private:
    ui::AppDataTableController *m_tableController;
    bool m_loading = true;
    QVariantList m_rows;
    quint64 m_generation = 0;
};

} // namespace vexo
