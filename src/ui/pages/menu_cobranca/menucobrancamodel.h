#pragma once
// The reports menu: leads to the collections per user and to the debtors report per sales
// representative. On opening it completes the display name when it is still empty, so the
// reports can greet and sign with it.

#include "app/pagemodel.h"
#include "backend/supabase/tables.h"

#include <QFuture>
#include <QJSValue>
#include <QtQmlIntegration>

namespace vexo {

class MenuCobrancaModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MenuCobrancaModel(QObject *parent = nullptr);

    // Looks the name up in `usuarios` only when AppState's name is empty; a missing row or
    // name, or a failed query, leaves it empty for the next opening to try again.
    QFuture<void> start();
    Q_INVOKABLE void runStart(const QJSValue &done = QJSValue());

    Q_INVOKABLE void back();
    Q_INVOKABLE void openCobrancaPorUsuario();
    Q_INVOKABLE void openAcompanhamentoPorRca();

    const QList<UsuariosRow> &usuariosRows() const { return m_usuariosRows; }

signals:
    void rebuilt();

private:
    QList<UsuariosRow> m_usuariosRows;
};

} // namespace vexo
