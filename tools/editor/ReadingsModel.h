#pragma once

#include "RouteTableModel.h"

// The reading dictionary of the route's folder: a written form and how the
// voice says it. An entry the voice cannot use is marked with the reason.
class ReadingsModel : public RouteTableModel {
    Q_OBJECT

public:
    enum Column { WrittenColumn, ReadingColumn, ColumnCount };

    explicit ReadingsModel(RouteDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};
