/*
 * Holds voice settings to their allowed ranges and carries them to and from an INI file. Loading
 * and saving both go through clamped(), so a hand-edited file cannot bring in an out-of-range
 * number and a save cannot write one. Both also refuse a path that fails the regular-or-missing
 * check before QSettings is made.
 */
#include "sound/core/SpeechSettings.h"

#include "platform/core/OutsideFile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

// Starts from defaults and copies field by field, so a field added to the struct but not here
// would silently return to its default on every load and save. A rate of 1000 becomes 450, a pitch
// of -5 becomes 0.
SpeechSettings SpeechSettings::clamped() const {
    SpeechSettings result;
    result.rate = std::clamp(rate, minRate, maxRate);
    result.pitch = std::clamp(pitch, 0, maxPitch);
    result.volume = std::clamp(volume, 0, maxVolume);
    result.engine = engine;
    result.voiceFile = voiceFile;
    result.englishRate = std::clamp(englishRate, minEnglishRate, maxEnglishRate);
    result.englishVolume = std::clamp(englishVolume, 0, maxVolume);
    return result;
}

// These strings are stored in the settings file and form part of SpeechRequest::key(); if one
// changes, files holding the old name load the fallback engine.
QString SpeechSettings::engineName(Engine engine) {
    return engine == Engine::Espeak ? QStringLiteral("espeak-ng") : QStringLiteral("open-jtalk");
}

// The match is exact, including case.
SpeechSettings::Engine SpeechSettings::engineFromName(const QString& name, Engine fallback) {
    if (name == engineName(Engine::Espeak))
        return Engine::Espeak;
    if (name == engineName(Engine::OpenJTalk))
        return Engine::OpenJTalk;
    return fallback;
}

QString SpeechSettings::defaultFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("fareboard/speech.conf"));
}

// QSettings opens the file itself, and would wait for ever on a pipe in its
// place: only a regular file (or none yet) is handed to it.
SpeechSettings SpeechSettings::load(const QString& file) {
    if (!OutsideFile::isRegularOrMissing(file))
        return SpeechSettings{}.clamped();
    const QSettings store(file, QSettings::IniFormat);
    const SpeechSettings defaults;
    SpeechSettings settings;
    // A stored value that is no number reads as 0, not as the default, so clamping turns such a
    // rate into 80 rather than 175.
    settings.rate = store.value("voice/rate", defaults.rate).toInt();
    settings.pitch = store.value("voice/pitch", defaults.pitch).toInt();
    settings.volume = store.value("voice/volume", defaults.volume).toInt();
    // The engine and its voice file (added with Open JTalk).
    settings.engine = engineFromName(store.value("voice/engine").toString(), defaults.engine);
    settings.voiceFile = store.value("voice/file").toString();
    settings.englishRate = store.value("english/rate", defaults.englishRate).toInt();
    settings.englishVolume = store.value("english/volume", defaults.englishVolume).toInt();
    return settings.clamped();
}

bool SpeechSettings::save(const QString& file) const {
    if (!OutsideFile::isRegularOrMissing(file))
        return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings store(file, QSettings::IniFormat);
    const SpeechSettings values = clamped();
    store.setValue("voice/rate", values.rate);
    store.setValue("voice/pitch", values.pitch);
    store.setValue("voice/volume", values.volume);
    // The engine and its voice file (added with Open JTalk).
    store.setValue("voice/engine", engineName(values.engine));
    store.setValue("voice/file", values.voiceFile);
    store.setValue("english/rate", values.englishRate);
    store.setValue("english/volume", values.englishVolume);
    // Writes now, so that status() covers the write itself; left to the destructor, a failure
    // would come after the return.
    store.sync();
    return store.status() == QSettings::NoError;
}
