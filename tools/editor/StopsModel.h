#pragma once

#include "RouteTableModel.h"
#include "board/core/FareRecord.h"

// The stops as a table: name, ticket number issued, the data columns
// 41..150 that the board's options can read (the stop-change sound flag, a
// value shown in an information cell), each column the options use headed
// with what they use it for. A name the board cannot take is marked with
// the reason.
class StopsModel : public RouteTableModel {
    Q_OBJECT

public:
    static constexpr int nameColumn = 0;
    static constexpr int ticketColumn = 1;
    static constexpr int firstDataColumn = 41; // data column of model column 2
    // After the data columns, so that a block pasted as before still fills
    // name, ticket and data columns; the view shows it beside the name.
    static constexpr int englishColumn = 2 + FareRecord::columnCount - firstDataColumn + 1;

    explicit StopsModel(RouteDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The data column (1..150) of a model column from 2 on.
    static int dataColumnOf(int modelColumn) { return modelColumn - 2 + firstDataColumn; }
    static int modelColumnOf(int dataColumn) { return dataColumn - firstDataColumn + 2; }

    // Why a number typed into a cell is refused; empty when it is taken.
    static QString numberProblem(const QString& text, qlonglong* value);
};
