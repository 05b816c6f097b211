#include "settings/core/OptionLists.h"

#include <array>

namespace {

struct Scheme {
    const char* base;
    int count;
};

// Each label row starts with a word (or a blank label) over cell 1 and then
// counts from 1 or from 2, so the count of numbers is 39 or 40.
constexpr std::array<Scheme, 12> schemes{{
    {"1,2,3...", 40},
    {"0,1,2...", 39},
    {"「なし」、1,2...", 39},
    {"「なし」、2,3...", 40},
    {"「無券」、1,2...", 39},
    {"「無券」、2,3...", 40},
    {"「券なし」、1,2...", 39},
    {"「券なし」、2,3...", 40},
    {"「券無し」、1,2...", 39},
    {"「券無し」、2,3...", 40},
    {"(無地)、1,2...", 39},
    {"(無地)、2,3...", 40},
}};

} // namespace

namespace OptionLists {

QStringList numberTexts(int count) {
    QStringList texts;
    texts.reserve(count);
    for (int n = 1; n <= count; ++n)
        texts << QString::number(n);
    return texts;
}

QStringList numberingSchemes() {
    QStringList texts;
    for (const Scheme& scheme : schemes)
        texts << QString::fromUtf8(scheme.base) + QLatin1Char(' ') + QString::number(scheme.count);
    texts[0] += QStringLiteral(" （既定の表示）");
    return texts;
}

} // namespace OptionLists
