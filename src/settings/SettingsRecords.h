#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The transfer image of the settings file: what the windows hand over just
// before it is written and take back just after it is read. Field names are
// those of the controls each value comes from; the order of the file is kept
// in one place only, SettingsLayout.
//
// Encodings: a "check" is 0/1, a "flag" is -1 (selected) / 0, an "index" is a
// 0-based list position or -1 for no selection, colours are 0x00BBGGRR and
// positions are twips.
struct FolderInfo {
    QString Text2_0; // fare data folder
    QString Text2_1; // broadcast data folder
};

struct PanelInfo {
    int16_t Check1 = 0;
    uint32_t Command5_0 = 0, Command5_1 = 0, Command5_2 = 0;
    int16_t Combo2 = -1;
    int16_t Check2 = 0;
    int16_t Option3_0 = 0, Option3_1 = 0, Option3_7 = 0, Option3_6 = 0;
    int16_t Option3_3 = 0, Option3_2 = 0, Option3_4 = 0, Option3_5 = 0;
    QString txtSelectPanel_0, txtSelectPanel_1, txtSelectPanel_2;
};

struct DigitInfo {
    uint32_t Command8_0 = 0, Command8_1 = 0, Command8_2 = 0;
    int16_t Check3_0 = 0, Combo4_0 = -1, Check3_4 = 0;
    int16_t Check3_1 = 0, Combo4_1 = -1;
    int16_t Check3_2 = 0, Combo4_2 = -1;
    int16_t Check3_3 = 0, Combo4_4 = -1, Combo4_3 = -1;
};

struct StopNameInfo {
    uint32_t Command9_0 = 0, Command9_1 = 0;
    int16_t Combo3 = -1, Check4 = 0, Combo6 = -1;
    uint32_t Command9_2 = 0;
    int16_t Combo5 = -1, Check5 = 0;
};

struct SoundInfo {
    QString txtSelectSound_0, txtSelectSound_1;
    int16_t Option2_0 = 0, Option2_1 = 0, Option6_0 = 0, Option6_1 = 0;
    QString txtSelectSound_7;
    int16_t Combo1 = -1;
    QString txtSelectSound_8, txtSelectSound_9, txtSelectSound_10;
    int16_t Option2_2 = 0, Option2_3 = 0, Option7_0 = 0, Option7_1 = 0;
    QString txtSelectSound_3, txtSelectSound_4, txtSelectSound_5, txtSelectSound_6;
};

struct PreviewInfo {
    int16_t chkUseSeiriPrev = 0;
    QString txtSeiriPlgDir;
    int16_t Option4_0 = 0, Option4_1 = 0, Option4_2 = 0;
    QString Label10;
};

// Everything of the options window.
struct OptionInfo {
    FolderInfo folder;
    PanelInfo panel;
    DigitInfo digit;
    StopNameInfo stopName;
    SoundInfo sound;
    PreviewInfo preview;
};

// The control panel's state.
struct CtrlDataInfo {
    int16_t EntryMode = 0;
    int32_t HScroll1_0 = 0, HScroll1_1 = 0;
    int16_t Check2 = 0, Check4 = 0;
    int32_t left = 0, top = 0;
};

struct FormInfoRecord {
    int32_t left = 0, top = 0;
};

// The display rules of one fare cell.
struct DegitFormat {
    int16_t Shift = 0;
    int16_t ZeroMode = 0;
    int16_t FillZero = 0;
};

struct SettingsRecords {
    static constexpr int cellCount = 40;

    OptionInfo option;
    CtrlDataInfo ctrl;
    FormInfoRecord form;
    std::array<uint8_t, 68> customColors{};
    std::array<DegitFormat, cellCount> cells{}; // Degit(1) is cells[0]
};
