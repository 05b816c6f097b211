/*
 * Gives the moment stored by setFixed while it is valid, otherwise the system's local time;
 * today() follows now().
 */
#include "platform/core/Clock.h"

namespace {

QDateTime& fixedMoment() {
    static QDateTime moment;
    return moment;
}

} // namespace

QDateTime Clock::now() {
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate Clock::today() {
    return now().date();
}

void Clock::setFixed(const QDateTime& moment) {
    fixedMoment() = moment;
}
