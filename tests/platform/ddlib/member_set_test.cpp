// Copies of a member set share its members until one of them changes: each
// case runs steps on up to three sets (0 is made with the members OUT and
// IN) and names what each set holds at the end.
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ddlib/ddlib.h"

namespace {

// Take and ChangeTaken are two steps so that a case can copy, move or assign sets while a pointer
// to a member is held.
enum class Op { Copy, Assign, Move, Add, Change, Take, ChangeTaken, Destroy };

struct Step {
    Op op;
    // The set acted on, which for Copy, Assign and Move is the source. ChangeTaken has none and
    // leaves it at -1.
    int set;
    int other = -1;  // Copy, Assign, Move: the set made or given the other's members
    const char* name = nullptr;
    const char* text = nullptr;
};

// Builds the target anew, so it may be empty before: copy(1, 0) after destroy(0) brings set 0
// back.
constexpr Step copy(int from, int to) { return {Op::Copy, from, to}; }
// Unlike copy, this needs a target that exists already, since it runs the set's own assignment.
constexpr Step assign(int from, int to) { return {Op::Assign, from, to}; }
// Needs an existing target too. The source remains a set, one without members, and so shows as ""
// rather than "-".
constexpr Step move(int from, int to) { return {Op::Move, from, to}; }
constexpr Step add(int set, const char* name, const char* description) { return {Op::Add, set, -1, name, description}; }
// The member changed at once, reached through the set's non-const getItem.
constexpr Step change(int set, const char* name, const char* description) {
    return {Op::Change, set, -1, name, description};
}
// The member reached for a change made in a later step (changeTaken).
constexpr Step take(int set, const char* name) { return {Op::Take, set, -1, name}; }
// Names no set, as it goes through the pointer the latest take left behind, wherever that member
// lives by now.
constexpr Step changeTaken(const char* description) { return {Op::ChangeTaken, -1, -1, nullptr, description}; }
constexpr Step destroy(int set) { return {Op::Destroy, set}; }

// What a set holds: "NAME=description" of each member in order, blank
// separated; "-" for no set.
std::string held(const std::optional<CDDMemberSet>& set) {
    // Keeps a set that is gone apart from one that is merely empty.
    if (!set) return "-";
    std::string text;
    // The set is const here, so listing it never asks for a member that could be changed.
    for (const CDDMember& m : set->items()) {
        text += (text.empty() ? "" : " ") + m.getName().str() + "=" + m.getDescription().str();
    }
    return text;
}

// Every member gets the same definition id, 7, so only name and description tell them apart in
// these tests.
CDDMember member(const char* name, const char* description) {
    CDDMember m{CStrPP(name)};
    m.putDefinition(CDDDefinition(7, name, DD_OBJECT_VARIABLE));
    m.putDescription(description);
    return m;
}

struct Case {
    const char* title;
    std::vector<Step> steps;
    // The texts expected from held for sets 0, 1 and 2, in that order.
    std::array<const char*, 3> expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the title in place of the raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.title; }

class MemberSetCopies : public ::testing::TestWithParam<Case> {};

TEST_P(MemberSetCopies, NeverSeeEachOthersChanges) {
    std::array<std::optional<CDDMemberSet>, 3> sets;
    sets[0].emplace();
    sets[0]->Add(member("OUT", "Out"));
    sets[0]->Add(member("IN", "In"));
    // Lives across the steps: a case must take a member before it changes the taken one.
    CDDMember* taken = nullptr;
    for (const Step& s : GetParam().steps) {
        switch (s.op) {
            // Copy-constructs in place, destroying whatever set was there first.
            case Op::Copy: sets[s.other].emplace(*sets[s.set]); break;
            case Op::Assign: *sets[s.other] = *sets[s.set]; break;
            case Op::Move: *sets[s.other] = std::move(*sets[s.set]); break;
            case Op::Add: sets[s.set]->Add(member(s.name, s.text)); break;
            case Op::Change:
                // Checked before the next line uses the result, so that a name missing from a case
                // fails the test instead of crashing it.
                ASSERT_NE(sets[s.set]->getItem(s.name), nullptr);
                sets[s.set]->getItem(s.name)->putDescription(s.text);
                break;
            case Op::Take:
                // From here on the member can change without the set being called again. A set
                // that has handed out such a pointer can therefore not simply share its members
                // with later copies.
                taken = sets[s.set]->getItem(s.name);
                ASSERT_NE(taken, nullptr);
                break;
            case Op::ChangeTaken: taken->putDescription(s.text); break;
            case Op::Destroy: sets[s.set].reset(); break;
        }
    }
    // Looks at all three sets once the last step is done, so a change that leaked into a set the
    // steps never named shows as well.
    for (std::size_t i = 0; i < sets.size(); ++i) EXPECT_EQ(held(sets[i]), GetParam().expected[i]) << "set " << i;
}

// In "a member taken, then copied" set 0 hands out OUT, set 1 is copied from it, and only then
// does the pointer write x. Set 0 must read OUT=x and set 1 OUT=Out, so the copy may not share
// what the pointer still reaches. In "taken, the set moved" the pointer follows the members into
// set 1, while set 2, copied after the move, keeps OUT=Out.
INSTANTIATE_TEST_SUITE_P(
    EveryOrder, MemberSetCopies,
    ::testing::ValuesIn(std::vector<Case>{
        // clang-format off
        {"the copy changed",           {copy(0, 1), change(1, "OUT", "x")},                 {"OUT=Out IN=In", "OUT=x IN=In", "-"}},
        {"the original changed",       {copy(0, 1), change(0, "IN", "x")},                  {"OUT=Out IN=x", "OUT=Out IN=In", "-"}},
        {"the copy added to",          {copy(0, 1), add(1, "SV", "Sv")},                    {"OUT=Out IN=In", "OUT=Out IN=In SV=Sv", "-"}},
        {"the original added to",      {copy(0, 1), add(0, "SV", "Sv")},                    {"OUT=Out IN=In SV=Sv", "OUT=Out IN=In", "-"}},
        {"both changed",               {copy(0, 1), change(0, "OUT", "x"), change(1, "OUT", "y")},
                                                                                            {"OUT=x IN=In", "OUT=y IN=In", "-"}},
        {"a copy of a copy changed",   {copy(0, 1), copy(1, 2), change(2, "OUT", "x")},     {"OUT=Out IN=In", "OUT=Out IN=In", "OUT=x IN=In"}},
        {"the middle copy changed",    {copy(0, 1), copy(1, 2), add(1, "SV", "Sv")},        {"OUT=Out IN=In", "OUT=Out IN=In SV=Sv", "OUT=Out IN=In"}},
        {"a copy of a changed copy",   {copy(0, 1), change(1, "OUT", "x"), copy(1, 2), change(1, "OUT", "y")},
                                                                                            {"OUT=Out IN=In", "OUT=y IN=In", "OUT=x IN=In"}},
        {"the original gone first",    {copy(0, 1), copy(0, 2), destroy(0), change(1, "OUT", "x")},
                                                                                            {"-", "OUT=x IN=In", "OUT=Out IN=In"}},
        {"the copies gone first",      {copy(0, 1), copy(1, 2), destroy(1), destroy(2), change(0, "OUT", "x")},
                                                                                            {"OUT=x IN=In", "-", "-"}},
        {"the last holder changes",    {copy(0, 1), destroy(0), add(1, "SV", "Sv"), copy(1, 0)},
                                                                                            {"OUT=Out IN=In SV=Sv", "OUT=Out IN=In SV=Sv", "-"}},
        {"taken while shared",         {copy(0, 1), take(0, "OUT"), changeTaken("x")},      {"OUT=x IN=In", "OUT=Out IN=In", "-"}},
        {"a member taken, then copied", {take(0, "OUT"), copy(0, 1), changeTaken("x")},     {"OUT=x IN=In", "OUT=Out IN=In", "-"}},
        {"taken from a copy",          {copy(0, 1), take(1, "IN"), copy(1, 2), changeTaken("x")},
                                                                                            {"OUT=Out IN=In", "OUT=Out IN=x", "OUT=Out IN=In"}},
        {"taken, the set moved",       {copy(0, 1), take(0, "OUT"), move(0, 1), copy(1, 2), changeTaken("x")},
                                                                                            {"", "OUT=x IN=In", "OUT=Out IN=In"}},
        {"assigned over a copy",       {copy(0, 1), add(1, "SV", "Sv"), assign(0, 1), change(0, "OUT", "x")},
                                                                                            {"OUT=x IN=In", "OUT=Out IN=In", "-"}},
        {"assigned, the source gone",  {copy(0, 1), copy(0, 2), assign(2, 1), destroy(0), destroy(2), add(1, "SV", "Sv")},
                                                                                            {"-", "OUT=Out IN=In SV=Sv", "-"}},
        // clang-format on
    }),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in these names: "taken, the set
        // moved" becomes taken__the_set_moved. Titles must still differ after this. The cast is
        // needed because isalnum is undefined for negative values.
        for (const char* c = info.param.title; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(MemberSet, AddsItsOwnMemberWhileShared) {
    CDDMemberSet set;
    set.Add(member("OUT", "Out"));
    // Held by pointer so that it can be dropped halfway through the test.
    auto copy = std::make_unique<CDDMemberSet>(set);
    // The argument is a reference into the very members that Add has to part from, as the copy
    // shares them. The value must be taken before that storage is let go.
    set.Add(set.items()[0]);
    copy.reset();
    // Now the set is the only holder, so the argument lies in storage that may move as it grows.
    // Both ways have to end with three equal members.
    set.Add(set.items()[1]);
    EXPECT_EQ(held(set), "OUT=Out OUT=Out OUT=Out");
}

TEST(MemberSet, FindsNoMemberOfAnotherNameOnEitherPath) {
    CDDMemberSet set;
    // The same set seen as const, which picks the const getItem; calls on the set itself pick the
    // one that allows changes. Both must answer null for an unknown name, in an empty set as well
    // as a filled one.
    const CDDMemberSet& readOnly = set;
    EXPECT_EQ(readOnly.getItem("OUT"), nullptr);
    EXPECT_EQ(set.getItem("OUT"), nullptr);
    set.Add(member("OUT", "Out"));
    ASSERT_NE(readOnly.getItem("OUT"), nullptr);
    EXPECT_EQ(readOnly.getItem("OUT")->getDefinition().name(), CStrPP("OUT"));
    EXPECT_EQ(readOnly.getItem("IN"), nullptr);
    EXPECT_EQ(set.getItem("IN"), nullptr);
}

// What a host does with a collection it keeps: hands out copies, which the
// caller reads and deletes. Copies share the members; a copy that changes
// its own stops sharing, and the one it came from is left as it was.
TEST(MemberSet, ACollectionsCopiesShareItsMembersUntilOneChanges) {
    CDDCollection kept(CDDDefinition(864, "patch", DD_OBJECT_COLLECTION));
    kept.setMemberSet(new CDDMemberSet());
    kept.getMemberSet()->Add(member("OUT", "Out"));
    const std::unique_ptr<CDDCollection> a(kept.clone()), b(kept.clone());
    // Read through a const reference, since the other getItem hands out a member for changing, and
    // that would end the sharing this test wants to see.
    const CDDMemberSet& readA = *a->getMemberSet();
    // Compares addresses, not contents: equal descriptions would not prove that the members are
    // shared.
    EXPECT_EQ(readA.getItem("OUT"), static_cast<const CDDMemberSet&>(*b->getMemberSet()).getItem("OUT"));
    EXPECT_EQ(&readA.items(), &kept.getMemberSet()->items());

    // Asking for a changeable member is what separates this copy. The address check after it shows
    // the split, and the last two checks show that neither the kept collection nor the second copy
    // saw the new help text.
    a->getMemberSet()->getItem("OUT")->putHelp("changed");
    EXPECT_NE(&a->getMemberSet()->items(), &kept.getMemberSet()->items());
    EXPECT_EQ(a->getMemberSet()->items()[0].getHelp(), CStrPP("changed"));
    EXPECT_TRUE(kept.getMemberSet()->items()[0].getHelp().isEmpty());
    EXPECT_TRUE(b->getMemberSet()->items()[0].getHelp().isEmpty());
}

// Copies made on one thread, changed and deleted on others, while the
// original is copied on yet another: each keeps what it was given.
TEST(MemberSet, CopiesLiveAndDieOnOtherThreads) {
    CDDMemberSet original;
    for (const char* name : {"A", "B", "C", "D"}) original.Add(member(name, "d"));
    const std::string before = held(original);
    constexpr int kThreads = 4, kCopies = 200;
    std::vector<std::vector<std::unique_ptr<CDDMemberSet>>> handed(kThreads);
    // All 800 copies are made before any thread starts, so at that point they share one set of
    // members with the original.
    for (auto& copies : handed) {
        for (int i = 0; i < kCopies; ++i) copies.push_back(std::make_unique<CDDMemberSet>(original));
    }
    std::vector<std::string> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread's number is captured by value because the loop goes on changing it. Each
        // thread touches only its own row of copies and its own entry of the results, which need
        // no lock; what the threads have in common is the shared members behind the copies.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCopies; ++i) {
                auto& copy = handed[t][i];
                // A third of the copies are changed, a third added to and a third only read, and
                // each is then deleted, so sharing ends in every way on several threads at once.
                if (i % 3 == 0) copy->getItem("B")->putDescription("changed");
                if (i % 3 == 1) copy->Add(member("E", "e"));
                // Overwritten at each reading, so the text compared at the end is that of copy
                // 197.
                if (i % 3 == 2) seen[t] = held(*copy);
                copy.reset();
            }
        });
    }
    // Copies the original on this thread while the others let go of theirs.
    std::vector<CDDMemberSet> local;
    for (int i = 0; i < kCopies; ++i) local.push_back(original);
    // The threads write to the results by reference, so they must have ended before those are
    // read. Destroying a thread that was not joined would also end the program.
    for (auto& thread : threads) thread.join();
    for (const std::string& s : seen) EXPECT_EQ(s, before);
    EXPECT_EQ(held(original), before);
    EXPECT_EQ(held(local.back()), before);
}

}  // namespace
