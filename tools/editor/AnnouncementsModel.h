#pragma once

#include "RouteTableModel.h"
#include <QHash>
#include <functional>

// The announcements as a list: the text, the board-step flag, the sound
// flag, and the kana the voice will read (not editable: it follows the
// text and the reading dictionaries).
class AnnouncementsModel : public RouteTableModel {
    Q_OBJECT

public:
    // The English text is said after the stop's English sentence when the
    // board's English is on (the broadcast file's optional fourth field).
    enum Column {
        TextColumn,
        AdvanceColumn,
        SoundColumn,
        ReadingColumn,
        EnglishColumn,
        ColumnCount
    };

    // `reading` turns a text into the kana the voice speaks.
    AnnouncementsModel(RouteDocument& document, std::function<QString(const QString&)> reading,
                       QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Forgets the readings made so far (the dictionary changed).
    void refreshReadings();

private:
    QString readingOf(const QString& text) const;

    std::function<QString(const QString&)> m_reading;
    mutable QHash<QString, QString> m_readings;
};
