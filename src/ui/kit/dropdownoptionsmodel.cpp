/*
 * Exposes option values as a list model filtered by a search text. Each setter stores its input
 * and calls refilter, which resets the model and rebuilds m_visible, the indexes of the options
 * whose label matches. Rows map through m_visible back to m_options, and each label comes from
 * m_labels at the same position.
 */
#include "dropdownoptionsmodel.h"

#include "samevalue.h"

namespace vexo::ui {

DropDownOptionsModel::DropDownOptionsModel(QObject *parent) : QAbstractListModel(parent) {}

void DropDownOptionsModel::setOptions(const QVariantList &options)
{
    // Unchanged input returns early, so there is no model reset and no signal.
    if (options == m_options)
        return;
    m_options = options;
    refilter();
    emit optionsChanged();
}

void DropDownOptionsModel::setOptionLabels(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    refilter();
    emit optionsChanged();
}

void DropDownOptionsModel::setSearchText(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    refilter();
    emit searchTextChanged();
}

bool DropDownOptionsModel::contains(const QVariant &value) const
{
    return lastIndexOf(value) >= 0;
}

QString DropDownOptionsModel::labelFor(const QVariant &value) const
{
    const qsizetype i = lastIndexOf(value);
    return i < 0 ? QString() : labelAt(i);
}

qsizetype DropDownOptionsModel::lastIndexOf(const QVariant &value) const
{
    if (!value.isValid())
        return -1;
    // The search runs from the end, so when two options are equal the later one's index, and with
    // it its label, is the one returned.
    for (qsizetype i = m_options.size() - 1; i >= 0; --i) {
        if (sameValue(m_options.at(i), value))
            return i;
    }
    return -1;
}

QVariant DropDownOptionsModel::valueAt(int row) const
{
    if (row < 0 || row >= m_visible.size())
        return {};
    return m_options.at(m_visible.at(row));
}

QString DropDownOptionsModel::labelAt(qsizetype i) const
{
    // Options past the end of the label list show their own value as text, so with three options
    // and two labels the third is labelled by its value.
    if (i < m_labels.size())
        return m_labels.at(i);
    return m_options.at(i).toString();
}

void DropDownOptionsModel::refilter()
{
    const qsizetype before = m_visible.size();
    beginResetModel();
    m_visible.clear();
    // The match is a case-insensitive substring test on the label: "pau" matches "São Paulo", and
    // an empty search keeps every option.
    const QString needle = m_search.toLower();
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        if (needle.isEmpty() || labelAt(i).toLower().contains(needle))
            m_visible.append(i);
    }
    endResetModel();
    // The model is reset on every refilter, but countChanged fires only when the number of visible
    // rows changes.
    if (before != m_visible.size())
        emit countChanged();
}

int DropDownOptionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant DropDownOptionsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype i = m_visible.at(index.row());
    switch (role) {
    case ValueRole:
        return m_options.at(i);
    case LabelRole:
    case Qt::DisplayRole:
        return labelAt(i);
    default:
        return {};
    }
}

QHash<int, QByteArray> DropDownOptionsModel::roleNames() const
{
    return {{ValueRole, "value"}, {LabelRole, "label"}};
}

} // namespace vexo::ui
