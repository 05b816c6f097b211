/*
 * Reads and writes single colours in the byte table, lowest byte first whatever the machine's byte
 * order; colour 2 takes bytes 8 to 11, colour 15 bytes 60 to 63.
 */
#include "platform/core/CustomColors.h"

namespace CustomColorTable {

quint32 color(const CustomColors& table, int index) {
    const auto at = std::size_t(index) * 4;
    return quint32(table[at]) | (quint32(table[at + 1]) << 8) | (quint32(table[at + 2]) << 16) |
           (quint32(table[at + 3]) << 24);
}

void setColor(CustomColors& table, int index, quint32 bgr) {
    const auto at = std::size_t(index) * 4;
    for (std::size_t byte = 0; byte < 4; ++byte)
        table[at + byte] = quint8((bgr >> (8 * byte)) & 0xFF);
}

} // namespace CustomColorTable
