#pragma once

#include "EditorWindow.h"
#include "RouteDocument.h"
#include "platform/ui/MessageBox.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

// An editor window whose message boxes and dialogs are answered by the
// test, with its settings (recent routes) kept apart from the user's.
class EditorFixture : public ::testing::Test {
protected:
    EditorFixture();
    ~EditorFixture() override;

    // A folder holding a copy of the sample route 12.
    QString sampleFolder();
    // Types the names into a new route, one stop each, through the table.
    void typeStops(const QStringList& names);

    TempDir dir;
    EditorWindow window;
    RouteDocument& doc = window.document();
    QStringList messages;                                // every box shown, in order
    MessageBox::Answer answer = MessageBox::Answer::Yes; // what each box answers
};

QByteArray readAll(const QString& path);
