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

// Newest first across the objects held in the bag itself and those past
// them, in one chunk, a full one, and several.
TEST(TempObjectBag, DeletesNewestFirst) {
    constexpr std::size_t kInline = ddm::TempObjectBag::kInline;
    constexpr std::size_t kChunk = ddm::TempObjectBag::kChunk;
    for (std::size_t count :
         {std::size_t{3}, kInline, kInline + 3, kInline + kChunk, kInline + kChunk + 1, kInline + 2 * kChunk + 5}) {
        std::vector<std::string> log, expected;
        {
            ddm::TempObjectBag bag;
            for (std::size_t i = 0; i < count; ++i) {
                const std::string name = std::to_string(i);
                bag.add(new Tracked(log, name));
                expected.insert(expected.begin(), name);
            }
            EXPECT_TRUE(log.empty());
        }
        EXPECT_EQ(log, expected) << count;
    }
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
        for (const char* name : {"A", "B", "C", "D", "E", "F"}) bag.add(new Tracked(log, name));
        throw 1;
    } catch (int) {}
    EXPECT_EQ(log, (std::vector<std::string>{"F", "E", "D", "C", "B", "A"}));
}

}  // namespace
