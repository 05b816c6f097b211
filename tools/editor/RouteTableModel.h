#pragma once

#include <QAbstractTableModel>

class RouteDocument;

// A table view of part of the route being edited. The document is the one
// store: the table reads it on every call and only tells its views when it
// changed, keeping their current cell unless the number of rows changed.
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

protected:
    RouteDocument& m_document;
};
