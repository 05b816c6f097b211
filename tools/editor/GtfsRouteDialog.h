#pragma once

#include "route/core/GtfsImport.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

// Picks a route and direction of a GTFS-JP feed, one row per direction as
// `hy3tool import-gtfs` lists them, and the route number it gets on the
// board (the short name where that is a number).
class GtfsRouteDialog : public QDialog {
    Q_OBJECT

public:
    GtfsRouteDialog(const std::vector<GtfsImport::Route>& routes, QWidget* parent = nullptr);

    QTableWidget& table() { return *m_table; }
    QLineEdit& numberEdit() { return *m_number; }
    // The request for the chosen row and number.
    GtfsImport::Request request() const;

private:
    void rowChosen();
    void checkNumber();

    struct Row {
        QString routeId;
        QString shortName;
        int direction = 0;
    };
    std::vector<Row> m_rows;
    QTableWidget* m_table = nullptr;
    QLineEdit* m_number = nullptr;
    QPushButton* m_ok = nullptr;
};
