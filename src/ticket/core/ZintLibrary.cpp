/*
 * Fetches libzint's function table through the lazy loader, by soname.
 */
#include "ticket/core/ZintLibrary.h"

const ZintLibrary* ZintLibrary::get() {
    return LazyLibrary::load<ZintLibrary>(FAREBOARD_ZINT_SONAME, "バーコード");
}
