/*
 * Loads MeCab through LazyLibrary and hands out its function table.
 */
#include "sound/core/MecabLibrary.h"

const MecabLibrary* MecabLibrary::get() {
    return LazyLibrary::load<MecabLibrary>(FAREBOARD_MECAB_SONAME, "漢字の読み");
}
