#pragma once
// The option list of AppDropDown: values in display order with their labels, narrowed by
// the search text. A row is shown when its label, in lower case, contains the search
// text, in lower case, anywhere; an empty search shows every option.

#include <QAbstractListModel>
#include <QVariant>
#include <QtQmlIntegration>

namespace vexo::ui {

class DropDownOptionsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(QStringList optionLabels READ optionLabels WRITE setOptionLabels NOTIFY optionsChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole };

    explicit DropDownOptionsModel(QObject *parent = nullptr);

    QVariantList options() const { return m_options; }
    void setOptions(const QVariantList &options);
    QStringList optionLabels() const { return m_labels; }
    void setOptionLabels(const QStringList &labels);
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);

    // Whether `value` is one of the options.
    Q_INVOKABLE bool contains(const QVariant &value) const;
    // The label of `value`: that of its last occurrence in the options, the value's own
    // text when its index has no label, or an empty text when it is not an option.
    Q_INVOKABLE QString labelFor(const QVariant &value) const;
    // The value shown at `row` of the filtered list, or undefined.
    Q_INVOKABLE QVariant valueAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void optionsChanged();
    void searchTextChanged();
    void countChanged();

private:
    QString labelAt(qsizetype i) const;
    qsizetype lastIndexOf(const QVariant &value) const;
    void refilter();

    QVariantList m_options;
    QStringList m_labels;
    QString m_search;
    QList<qsizetype> m_visible; // indices into m_options, in order
};

} // namespace vexo::ui
