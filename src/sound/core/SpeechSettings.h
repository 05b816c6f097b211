#pragma once

#include <QString>

// The voice settings of the speech engine: which voice, how fast, how high
// and how loud it speaks. The engine keeps them in a file of its own under the user's
// configuration folder, apart from the program's settings file.
struct SpeechSettings {
    static constexpr int minRate = 80; // words per minute, the voice's range
    static constexpr int maxRate = 450;
    static constexpr int maxPitch = 100;
    static constexpr int maxVolume = 100;

    // The English voice of the bilingual announcements: its speed in
    // percent of its own, and its volume.
    static constexpr int minEnglishRate = 50;
    static constexpr int maxEnglishRate = 200;

    int rate = 175;
    int pitch = 50;
    int volume = 100;
    int englishRate = 100;
    int englishVolume = 100;

    // The synthesizer that speaks. Open JTalk is the announcer's voice;
    // espeak-ng speaks where Open JTalk or its voice is missing.
    enum class Engine { OpenJTalk, Espeak };
    Engine engine = Engine::OpenJTalk;
    // The HTS voice file Open JTalk speaks with; empty for the shipped one.
    QString voiceFile;

    // The names stored in the file and shown to the operator.
    static QString engineName(Engine engine);
    static Engine engineFromName(const QString& name, Engine fallback);

    // Values pulled into their ranges.
    SpeechSettings clamped() const;

    // The file the engine uses when none is given.
    static QString defaultFile();
    // Defaults for what the file lacks or when there is no file.
    static SpeechSettings load(const QString& file);
    // False when the file cannot be written.
    bool save(const QString& file) const;

    bool operator==(const SpeechSettings&) const = default;
};
