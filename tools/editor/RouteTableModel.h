#pragma once

#include "OptionColumns.h"

#include <QAbstractTableModel>

class RouteDocument;

// A table view of part of the route being edited. The document is the one
// store: the table reads it on every call and only tells its views when it
// changed, keeping their current cell unless the number of rows changed.
// The board's options say what some data columns are for; the headers tell.
class RouteTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RouteTableModel(RouteDocument& document, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_document(document) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    // Tells the views what changed: everything, or only the cells.
    void follow(bool rowsChanged);

    void setOptionColumns(const OptionColumns& columns);
    const OptionColumns& optionColumns() const { return m_columns; }

protected:
    RouteDocument& m_document;
    OptionColumns m_columns;
};
