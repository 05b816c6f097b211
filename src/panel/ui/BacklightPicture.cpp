/*
 * Shows the picture that belongs to a backlight mode, either built in or from a user's file. The
 * result is an error number, and the board is changed only when a picture is at hand.
 */
#include "panel/ui/BacklightPicture.h"

#include "board/core/Backlight.h"
#include "board/ui/BoardWindow.h"
#include "panel/ui/PanelPictureFile.h"

int BacklightPicture::apply(int index, const Options::PanelPictures& pictures, BoardWindow& board,
                            QString* detail) {
    const size_t k = size_t(Backlight::mode(index));
    if (!(pictures.individual && pictures.userPanel[k])) {
        board.setPanelPicture(board.builtInPanel(int(k)));
        return 0;
    }
    const QString& file = pictures.files[k];
    if (!PanelPictureFile::isPlainFile(file))
        return 0;
    const PanelPictureFile::Result loaded = PanelPictureFile::load(file);
    if (loaded.error == 0)
        board.setPanelPicture(loaded.picture);
    if (detail)
        *detail = loaded.detail;
    return loaded.error;
}
