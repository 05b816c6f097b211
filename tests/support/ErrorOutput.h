#pragma once

#include <QString>

// What this process writes on its error output while the object lives goes
// to `file` (and what processes started meanwhile write there, which
// inherit it).
class ErrorOutput {
public:
    explicit ErrorOutput(const QString& file);
    ~ErrorOutput() { restore(); }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;
    void restore();

private:
    int m_saved = -1;
};
