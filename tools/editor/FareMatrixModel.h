#pragma once

#include "RouteTableModel.h"

// The fares as the board uses them: row s is stop s, cell k the fare for a
// passenger holding ticket k. Cells typed by hand are shown in bold; the
// cells of tickets not yet issued at a stop are greyed.
class FareMatrixModel : public RouteTableModel {
    Q_OBJECT

public:
    explicit FareMatrixModel(RouteDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
};
