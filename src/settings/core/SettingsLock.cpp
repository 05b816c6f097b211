#include "settings/core/SettingsLock.h"

#include <QDir>
#include <QFileInfo>

SettingsLock::SettingsLock(const QString& settingsPath)
    : m_settingsPath(settingsPath), m_path(settingsPath + QStringLiteral(".lock")), m_lock(m_path) {
    // Only a holder that no longer runs makes the lock stale, never its age:
    // a board may run for weeks.
    m_lock.setStaleLockTime(0);
}

SettingsLock::Result SettingsLock::acquire() {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_lock.tryLock(0))
        return Result::Held;
    return m_lock.error() == QLockFile::LockFailedError ? Result::HeldElsewhere
                                                        : Result::Unavailable;
}

QString SettingsLock::heldElsewhereMessage(const QString& settingsPath) {
    return QStringLiteral("同じ設定ファイルを使うミルボアがすでに起動しています。\n"
                          "設定ファイル: %1\n"
                          "ひとつの設定ファイルで動かせる運賃表示器はひとつだけです。")
        .arg(QDir::toNativeSeparators(settingsPath));
}
