#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

// Where a route is saved: its folder and its route number (系統番号), which
// names the files "<route>.hy3" and "<route>tp.csv".
class RouteTargetDialog : public QDialog {
    Q_OBJECT

public:
    RouteTargetDialog(const QString& folder, const QString& route, QWidget* parent = nullptr);

    QString folder() const;
    QString route() const;
    QLineEdit& folderEdit() { return *m_folder; }
    QSpinBox& routeBox() { return *m_route; }

private:
    QLineEdit* m_folder = nullptr;
    QSpinBox* m_route = nullptr;
};
