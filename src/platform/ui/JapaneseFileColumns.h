#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

// The file chooser's columns as a Japanese reader expects them. Qt's file
// system model writes sizes and dates in the locale the process was started
// under ("1 Jan 2027 22:21", "2 bytes") and a folder's type from a
// translation Qt's Japanese file lacks ("Folder"); this view over it writes
// them in Japanese whatever the locale.
class JapaneseFileColumns : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit JapaneseFileColumns(QObject* parent = nullptr);

    // Puts the columns into `dialog` (drawn by Qt itself, not the desktop's
    // own chooser, so that they show).
    static void applyTo(QFileDialog& dialog);

    QVariant data(const QModelIndex& index, int role) const override;

    enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };
};
