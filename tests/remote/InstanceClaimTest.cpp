// The settings lock and the bus name, taken on a thread of their own while
// the windows are made: once wait() returns this board holds what it was
// given, the name is asked for only when the lock is not held elsewhere,
// and both are given back when the claim goes.

#include "remote/ui/InstanceClaim.h"
#include "remote/core/RemoteNames.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

struct ClaimCase {
    const char* name;
    bool lockHeldByAnother;  // another board's lock on the same settings file
    bool nameTakenByAnother; // another board's name on the bus
    SettingsLock::Result lock;
    RemoteService::Claim bus;
};

class InstanceClaimTest : public ::testing::TestWithParam<ClaimCase> {};

bool nameRegistered() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(RemoteNames::service);
}

TEST_P(InstanceClaimTest, HoldsWhatItWasGivenAndGivesItBack) {
    const ClaimCase& c = GetParam();
    const TempDir dir;
    // In a folder not made yet, as at a first start.
    const QString settings = dir.filePath(QStringLiteral("config/fareboard.in4"));
    std::optional<SettingsLock> other;
    if (c.lockHeldByAnother) {
        other.emplace(settings);
        ASSERT_EQ(other->acquire(), SettingsLock::Result::Held);
    }
    const QString otherBus = QStringLiteral("other-board");
    std::optional<RemoteService> otherName;
    if (c.nameTakenByAnother) {
        otherName.emplace(QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherBus));
        ASSERT_EQ(otherName->claim(), RemoteService::Claim::Claimed);
    }

    auto claim = std::make_unique<InstanceClaim>(settings);
    const InstanceClaim::Outcome outcome = claim->wait();
    EXPECT_EQ(outcome.lock, c.lock);
    EXPECT_EQ(outcome.bus, c.bus);
    if (outcome.lock == SettingsLock::Result::Held) {
        SettingsLock third(settings);
        EXPECT_EQ(third.acquire(), SettingsLock::Result::HeldElsewhere) << "held once wait returns";
    }
    // Asked for only after the lock: a refused board never holds the name.
    EXPECT_EQ(nameRegistered(), c.nameTakenByAnother || c.bus == RemoteService::Claim::Claimed);

    claim.reset();
    otherName.reset();
    QDBusConnection::disconnectFromBus(otherBus);
    other.reset();
    EXPECT_FALSE(nameRegistered()) << "the name given back";
    SettingsLock next(settings);
    EXPECT_EQ(next.acquire(), SettingsLock::Result::Held) << "the lock given back";
}

INSTANTIATE_TEST_SUITE_P(
    Start, InstanceClaimTest,
    ::testing::Values(ClaimCase{"Alone", false, false, SettingsLock::Result::Held,
                                RemoteService::Claim::Claimed},
                      ClaimCase{"SettingsFileInUse", true, false,
                                SettingsLock::Result::HeldElsewhere, RemoteService::Claim::NoBus},
                      ClaimCase{"BothInUse", true, true, SettingsLock::Result::HeldElsewhere,
                                RemoteService::Claim::NoBus},
                      ClaimCase{"SessionInUse", false, true, SettingsLock::Result::Held,
                                RemoteService::Claim::Taken}),
    CaseName());

} // namespace
