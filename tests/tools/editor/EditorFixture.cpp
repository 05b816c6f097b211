/*
 * Sets up editor tests so that they run unattended: message boxes are recorded and answered by a
 * handler instead of being shown. Helpers supply the sample route or enter stops through the
 * table's model.
 */
#include "EditorFixture.h"

#include "StopsModel.h"

#include <QFile>
#include <QStandardPaths>
#include <QTableView>

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

EditorFixture::EditorFixture() {
    QStandardPaths::setTestModeEnabled(true);
    MessageBox::setHandler([this](const MessageBox::Request& request) {
        messages << request.text;
        return answer;
    });
}

EditorFixture::~EditorFixture() {
    // The handler captures this, so it must not outlive the fixture.
    MessageBox::setHandler({});
}

QString EditorFixture::sampleFolder() {
    for (const char* name : {"12.hy3", "12tp.csv"})
        dir.write(name, readAll(QStringLiteral(FAREBOARD_SAMPLES_DIR "/") + name));
    return dir.path();
}

void EditorFixture::typeStops(const QStringList& names) {
    QAbstractItemModel& model = *window.stopsView().model();
    for (const QString& name : names) {
        const int row = doc.stopCount();
        // The row has to exist before the model can set its name.
        doc.insertStop(row);
        model.setData(model.index(row, StopsModel::nameColumn), name, Qt::EditRole);
    }
}
