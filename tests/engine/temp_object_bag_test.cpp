#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/temp_object_bag.h"

namespace {

// An object that notes its deletion.
struct Tracked final : CDDPersistent {
    Tracked(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~Tracked() override { log.push_back(name); }
    Tracked* clone() const override { return new Tracked(log, name); }
    std::vector<std::string>& log;
    std::string name;
};

TEST(TempObjectBag, DeletesNewestFirst) {
    std::vector<std::string> log;
    {
        ddm::TempObjectBag bag;
        bag.add(new Tracked(log, "A"));
        bag.add(new Tracked(log, "B"));
        bag.add(new Tracked(log, "C"));
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
}

TEST(TempObjectBag, ReturnsWhatItIsGivenAndAcceptsNull) {
    std::vector<std::string> log;
    {
        ddm::TempObjectBag bag;
        auto* a = new Tracked(log, "A");
        EXPECT_EQ(bag.add(a), a);
        EXPECT_EQ(bag.add<Tracked>(nullptr), nullptr);
        bag.add(new Tracked(log, "B"));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

// Null is no object: a bag given only nulls deletes nothing, and an object
// given after nulls is deleted once.
TEST(TempObjectBag, NullsAreNoObjects) {
    std::vector<std::string> log;
    {
        ddm::TempObjectBag bag;
        EXPECT_EQ(bag.add<Tracked>(nullptr), nullptr);
        EXPECT_EQ(bag.add<Tracked>(nullptr), nullptr);
    }
    EXPECT_TRUE(log.empty());
    {
        ddm::TempObjectBag bag;
        bag.add<Tracked>(nullptr);
        bag.add(new Tracked(log, "A"));
        bag.add<Tracked>(nullptr);
    }
    EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST(TempObjectBag, ReleasesOnException) {
    std::vector<std::string> log;
    try {
        ddm::TempObjectBag bag;
        bag.add(new Tracked(log, "A"));
        throw 1;
    } catch (int) {}
    EXPECT_EQ(log, std::vector<std::string>{"A"});
}

}  // namespace
