#include "support/ReadFault.h"

QProcessEnvironment readFaultEnvironment(const QString& shim, const QString& path) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), shim);
    environment.insert(QStringLiteral("FAREBOARD_EIO_PATH"), path);
    // The sanitizer runtime wants to be first in the preload list; the
    // shim carries none of its own.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    return environment;
}
