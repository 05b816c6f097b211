/*
 * Gives the width, caption and tooltip of the preview toggle for either state.
 */
#include "panel/core/PreviewToggle.h"

namespace PreviewToggle {

Look look(bool open) {
    if (open)
        return {9000, QStringLiteral("<<"), QStringLiteral("整理券プレビューを隠します")};
    return {5385, QStringLiteral(">>"), QStringLiteral("整理券プレビューを開きます")};
}

} // namespace PreviewToggle
