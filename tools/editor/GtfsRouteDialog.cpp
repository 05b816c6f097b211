/*
 * Lets the user pick one route and direction of a feed and the number it gets on the board, then
 * hands the choice back as an import request. The constructor fills the table and, in step with
 * it, m_rows, which holds the values the request needs. Choosing a row proposes a number, and both
 * the row and the number decide whether OK is enabled. The caller reads the result through
 * request().
 */
#include "GtfsRouteDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Spaces around the number are ignored: " 7 " gives 7, while "12A", an empty text, a negative
// number or one above maxRouteNumber gives nothing.
std::optional<int> routeNumber(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 0 && number <= GtfsImport::maxRouteNumber ? std::optional<int>(number)
                                                                     : std::nullopt;
}

} // namespace

GtfsRouteDialog::GtfsRouteDialog(const std::vector<GtfsImport::Route>& routes, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("gtfsRouteDialog"));
    setWindowTitle(QStringLiteral("GTFS-JP の系統を選ぶ"));
    m_table = new QTableWidget(0, 6, this);
    m_table->setObjectName(QStringLiteral("gtfsRoutes"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("route_id"), QStringLiteral("系統番号"),
                                        QStringLiteral("系統名"), QStringLiteral("方向"),
                                        QStringLiteral("便数"), QStringLiteral("始点 → 終点")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (const GtfsImport::Route& route : routes) {
        // A route takes one row per direction, so one with two directions is listed twice and one
        // with none is left out.
        for (const GtfsImport::Direction& direction : route.directions) {
            const int row = m_table->rowCount();
            m_table->insertRow(row);
            const QStringList cells{route.id,
                                    route.shortName,
                                    route.longName,
                                    QString::number(direction.id),
                                    QString::number(direction.trips),
                                    QStringLiteral("%1 → %2（%3 停留所）")
                                        .arg(direction.firstStop, direction.lastStop)
                                        .arg(direction.stops)};
            for (int c = 0; c < cells.size(); ++c)
                m_table->setItem(row, c, new QTableWidgetItem(cells[c]));
            // Entry n of m_rows belongs to table row n. The lookups by currentRow() rely on this,
            // so sorting the table would break them.
            m_rows.push_back({route.id, route.shortName, direction.id});
        }
    }
    m_table->resizeColumnsToContents();
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("gtfsRouteNumber"));
    m_number->setPlaceholderText(QStringLiteral("0〜%1").arg(GtfsImport::maxRouteNumber));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("読み込む"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &GtfsRouteDialog::rowChosen);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double click does not pass through the OK button, so its state is checked here to keep
        // an invalid number from being accepted.
        if (m_ok->isEnabled())
            accept();
    });
    connect(m_number, &QLineEdit::textChanged, this, &GtfsRouteDialog::checkNumber);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("運賃表示器の系統番号:"), m_number);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("読み込む系統と方向を選んでください。停留所は、その"
                                                "方向で停留所のいちばん多い便のものです。"),
                                 this));
    layout->addWidget(m_table);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(760, 420);
    // Done after the signals are connected, so that selecting the first row also runs rowChosen
    // and fills in its number.
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    // With an empty table no row was selected above, and this call is what disables OK.
    checkNumber();
}

// Proposes the feed's short name when it is a valid board number and clears the field otherwise,
// so a number typed for the former row is replaced.
void GtfsRouteDialog::rowChosen() {
    const int row = m_table->currentRow();
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_number->setText(routeNumber(m_rows[size_t(row)].shortName) ? m_rows[size_t(row)].shortName
                                                                 : QString());
    // setText signals only when the text changes, so two rows with the same short name would
    // otherwise skip the check.
    checkNumber();
}

void GtfsRouteDialog::checkNumber() {
    m_ok->setEnabled(m_table->currentRow() >= 0 && routeNumber(m_number->text()).has_value());
}

// Without a current row the request stays as default-made; the number is parsed again from the
// field, so what the user typed wins over the proposal.
GtfsImport::Request GtfsRouteDialog::request() const {
    GtfsImport::Request request;
    const int row = m_table->currentRow();
    if (row < 0 || row >= int(m_rows.size()))
        return request;
    request.route = m_rows[size_t(row)].routeId;
    request.direction = m_rows[size_t(row)].direction;
    request.number = routeNumber(m_number->text());
    return request;
}
