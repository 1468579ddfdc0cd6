/*
 * Checks the counting in a contact record without a physics world: touches are counted per kind, a
 * kind disappears when its count reaches zero, and the kinds present are combined as bits into one
 * number.
 */
#include "game/physics/contact_record.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Tumble::Physics::ContactRecord;

TEST(ContactRecord, CountsPerKindAndReportsTheKindsTouched) {
    ContactRecord record;
    record.CountTouch(32);
    record.CountTouch(32);
    record.CountTouch(4);
    // The entries are sorted by kind, not by arrival. The two kinds combine to 36.
    EXPECT_THAT(record.touching, ElementsAre(Pair(4, 1), Pair(32, 2)));
    EXPECT_EQ(record.GetTouchingKinds(), 4 | 32);
}

TEST(ContactRecord, AKindLeavesWhenItsLastContactEnds) {
    ContactRecord record;
    record.CountTouch(32);
    record.CountTouch(32);
    EXPECT_TRUE(record.DropTouch(32));
    EXPECT_EQ(record.GetTouchingKinds(), 32);
    EXPECT_TRUE(record.DropTouch(32));
    EXPECT_THAT(record.touching, IsEmpty());
    EXPECT_EQ(record.GetTouchingKinds(), 0);
}

TEST(ContactRecord, AnEndForAKindNeverCountedChangesNothing) {
    ContactRecord record;
    record.CountTouch(1);
    // False tells the caller that there was nothing to drop; no negative count is stored.
    EXPECT_FALSE(record.DropTouch(16));
    EXPECT_THAT(record.touching, ElementsAre(Pair(1, 1)));
}

TEST(ContactRecord, AnUntouchedFixtureReportsNoKind) {
    EXPECT_EQ(ContactRecord{}.GetTouchingKinds(), 0);
}

} // namespace
