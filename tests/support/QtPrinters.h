/*
 * GoogleTest finds these overloads through the arguments' types, so they stay in the global
 * namespace, where Qt declares those types.
 */
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <ostream>

// Lets GoogleTest show Qt values as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

// A 204 × 22 box at (8, 94) prints as 204x22+8+94.
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << 'x' << rect.height() << '+' << rect.x() << '+' << rect.y();
}
