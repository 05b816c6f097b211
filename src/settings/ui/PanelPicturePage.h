#pragma once

class OptionsDialog;

// The handlers of the panel-picture choice on the options page "パネルと
// 整理券番号表示": any "本体パネル" button shows and enables the three per-mode
// frames exactly while "個別に設定する" is chosen, and each "..." picks a
// picture file.
namespace PanelPicturePage {

void connect(OptionsDialog& options);

} // namespace PanelPicturePage
