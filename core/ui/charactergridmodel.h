// The character picker's cells as a table model: each cell shows its character and names it,
// with its Unicode code, for screen readers.
#pragma once

#include <QAbstractTableModel>

class CharacterGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

// "å, U+00E5": what a screen reader says for the character with this code.
QString accessibleCharacterName(int code);
