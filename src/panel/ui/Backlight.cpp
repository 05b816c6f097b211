/*
 * Maps a backlight index to its picture and label colour, using the stored options. Both lookups
 * clamp the index through mode first, so it stays within 0 to 2.
 */
#include "panel/ui/Backlight.h"

#include "board/ui/BoardWindow.h"
#include "panel/ui/PanelPictureFile.h"

#include <QtGlobal>

int Backlight::mode(int index) {
    return qBound(0, index, 2);
}

int Backlight::applyPicture(int index, const Options::PanelPictures& pictures, Form1& board,
                            QString* detail) {
    const size_t k = size_t(mode(index));
    if (!(pictures.individual && pictures.userPanel[k])) {
        board.setPanelPicture(board.imgRes(int(k)));
        return 0;
    }
    const QString& file = pictures.files[k];
    // A missing file keeps the present picture and counts as success, with detail untouched.
    if (!PanelPictureFile::FileExists(file))
        return 0;
    const PanelPictureFile::Result loaded = PanelPictureFile::load(file);
    if (loaded.error == 0)
        board.setPanelPicture(loaded.picture);
    if (detail)
        *detail = loaded.detail;
    return loaded.error;
}

quint32 Backlight::labelColor(int index, const Options::TicketNumbers& labels) {
    return labels.colors[size_t(mode(index))];
}
