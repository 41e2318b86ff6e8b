#pragma once
// The editor of the company's WhatsApp collection template (the text with bracketed
// placeholders that each title's message is built from). It edits the first of the
// company's template rows; the field takes the stored text once and then keeps the
// user's edits through any rebuild. A company without a row starts with an empty editor
// and gets its row on the first save.

#include "app/pagemodel.h"

#include <QFuture>
#include <QJSValue>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class ConfigmensagemModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QString templateText READ templateText WRITE setTemplateText NOTIFY templateTextChanged)

public:
    explicit ConfigmensagemModel(QObject *parent = nullptr);

    bool loaded() const { return m_loaded; }
    QString templateText() const { return m_text; }
    void setTemplateText(const QString &text);
    // The id of the row being edited; absent when the company has none yet.
    std::optional<qint64> rowId() const { return m_rowId; }

    // Reads the company's rows (on opening and on each application-state change).
    QFuture<void> load();
    Q_INVOKABLE void start() { load(); }

    // "Salvar": stores the text exactly as typed, then leaves the screen. A failed save
    // stays on the screen with the text intact.
    QFuture<void> save();
    Q_INVOKABLE void runSave(const QJSValue &done = QJSValue());
    Q_INVOKABLE void goBack() const;

signals:
    void loadedChanged();
    void templateTextChanged();
    // The save completed and the screen is being left.
    void saved();

private:
    QFuture<void> insertRow();
    void leave();

    bool m_loaded = false;
    bool m_textTaken = false;
    bool m_loadFailed = false;
    QString m_text;
    std::optional<qint64> m_rowId;
};

} // namespace vexo
