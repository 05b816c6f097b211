#pragma once

#include <QtGlobal>
#include <array>

// The colour dialog's sixteen custom colours travel in one 68-byte table that
// the settings file keeps byte for byte: sixteen 4-byte colours (0x00BBGGRR,
// little-endian) followed by four bytes nobody here interprets.
using CustomColors = std::array<quint8, 68>;

namespace CustomColorTable {

constexpr int colorCount = 16;

// Colour `index` (0..15) of the table.
quint32 color(const CustomColors& table, int index);

// Stores colour `index` (0..15); the trailing four bytes are never touched.
void setColor(CustomColors& table, int index, quint32 bgr);

} // namespace CustomColorTable
