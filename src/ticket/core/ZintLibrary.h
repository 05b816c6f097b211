#pragma once

#include "platform/core/LazyLibrary.h"

#include <zint.h>

// The functions of libzint that encode the ticket barcodes. Loaded when the
// first barcode is drawn (see LazyLibrary).
#define FAREBOARD_ZINT_FUNCTIONS(F)                                                                \
    F(ZBarcode_Create)                                                                             \
    F(ZBarcode_Delete)                                                                             \
    F(ZBarcode_Encode_and_Buffer_Vector)

struct ZintLibrary {
    FAREBOARD_ZINT_FUNCTIONS(FAREBOARD_LAZY_FUNCTION)

    // libzint, loaded on the first call; nullptr when it cannot be.
    static const ZintLibrary* get();
    void resolve(LazyLibrary& library) { FAREBOARD_ZINT_FUNCTIONS(FAREBOARD_LAZY_RESOLVE) }
};
