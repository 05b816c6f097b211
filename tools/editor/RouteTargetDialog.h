#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

// Where a route is saved: its folder and its route number (系統番号), which
// names the files "<route>.hy3" and "<route>tp.csv". It closes with 保存
// only on a folder that exists and can be written and a whole route number,
// and only after asking when another route's files would be replaced.
class RouteTargetDialog : public QDialog {
    Q_OBJECT

public:
    RouteTargetDialog(const QString& folder, const QString& route, QWidget* parent = nullptr);

    // 保存: closes when the target can be saved to, else says why and stays.
    void accept() override;

    QString folder() const;
    QString route() const;
    QLineEdit& folderEdit() { return *m_folder; }
    QSpinBox& routeBox() { return *m_route; }

private:
    // Why the target cannot be saved to (empty when it can).
    QString problem() const;
    // Whether the user lets the files of another route be replaced.
    bool mayReplace();

    // The route being saved, whose own files are no other route's.
    QString m_ownFolder;
    QString m_ownRoute;
    QLineEdit* m_folder = nullptr;
    QSpinBox* m_route = nullptr;
};
