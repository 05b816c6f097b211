#pragma once

#include "route/core/FareMaker.h"

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QLabel;

// The fare maker's rule as the user sets it: a base fare and an increment
// per zone (with a zone number or distance per stop, or one zone a stop), or
// a flat fare.
class FareMakerDialog : public QDialog {
    Q_OBJECT

public:
    FareMakerDialog(int stopCount, QWidget* parent = nullptr);

    // The rule, or nothing with the reason when the zone list is not numbers.
    std::optional<FareMaker::Rule> rule(QString* error) const;

    QRadioButton& zoneFare() { return *m_zoneFare; }
    QRadioButton& flatFare() { return *m_flatFare; }
    QSpinBox& base() { return *m_base; }
    QSpinBox& step() { return *m_step; }
    QLineEdit& zones() { return *m_zones; }
    QSpinBox& flat() { return *m_flat; }

private:
    void accept() override;
    void follow();

    QRadioButton* m_zoneFare = nullptr;
    QRadioButton* m_flatFare = nullptr;
    QSpinBox* m_base = nullptr;
    QSpinBox* m_step = nullptr;
    QLineEdit* m_zones = nullptr;
    QSpinBox* m_flat = nullptr;
    QLabel* m_problem = nullptr;
};
