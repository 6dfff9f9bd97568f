/*
 * Exercises the DD library's value types from the bottom up: first the text class, then the
 * variant built for numbers and texts, then the objects and lists that own other parts. The text
 * tests run over a table of lengths and ways of holding text, so that sharing, growing and moving
 * are tried on every combination. The ownership tests copy, clone and replace parts and compare
 * addresses as well as contents, because equal contents alone would not show who owns what. One
 * template checks reserved room for all the list types, given functions that make, add and number
 * a part. The text comparison is a function pointer common to all texts, which the test that swaps
 * it has to put back.
 */
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ddlib/ddlib.h"

namespace {

TEST(CStrPP, ConcatenatesInAllThreeFormsWithoutChangingOperands) {
    const CStrPP a("ab"), b("cd");
    // One case for each overload: two texts, a text and a literal, a literal and a text. The
    // operands are read again at the end because each sum must be a new text.
    EXPECT_STREQ((a + b).ptr(), "abcd");
    EXPECT_STREQ((a + "x").ptr(), "abx");
    EXPECT_STREQ(("x" + b).ptr(), "xcd");
    EXPECT_STREQ(a.ptr(), "ab");
    EXPECT_STREQ(b.ptr(), "cd");
}

TEST(CStrPP, FindsLastAndCutsLeft) {
    const CStrPP path("C:\\dir.x\\file");
    // Positions count from 0 and the last match wins: the backslash at 2 is passed over for the
    // one at 8.
    EXPECT_EQ(path.FindLast('\\'), 8);
    EXPECT_EQ(path.FindLast('/'), -1);
    EXPECT_STREQ(path.Left(path.FindLast('\\')).ptr(), "C:\\dir.x");
    // A search that finds nothing gives -1, and Left turns that into an empty text, so the two can
    // be chained without a check between them. A count beyond the end gives the whole text.
    EXPECT_STREQ(path.Left(-1).ptr(), "");
    EXPECT_STREQ(path.Left(100).ptr(), "C:\\dir.x\\file");
    EXPECT_EQ(path.Length(), 13);
}

// Equal texts compare equal whether held at one address or at two; the
// standard comparison decides the rest.
TEST(CStrPP, EqualsByTextWhereverItIsHeld) {
    // Static because a Constant text refers to these characters instead of copying them, so they
    // have to outlive it.
    static const char kName[] = "SYSUNITMASSFLOW";
    struct Case {
        CStrPP left, right;
        bool equal;
    };
    const Case cases[] = {
        {CStrPP::Constant(kName), CStrPP::Constant(kName), true},
        {CStrPP::Constant(kName), CStrPP("SYSUNITMASSFLOW"), true},
        {CStrPP::Constant(kName), CStrPP("SYSUNITVOLFLOW"), false},
        {CStrPP::Constant(kName), CStrPP("MEASVARMASSFLOW"), false},
        {CStrPP("ab"), CStrPP("abc"), false},
        {CStrPP("abc"), CStrPP("ab"), false},
        {CStrPP(), CStrPP::Constant(""), true},
        {CStrPP(), CStrPP("a"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.left.ptr() << "\" vs \"" << c.right.ptr() << '"');
        // Tried from both sides, as the two operands may hold their text differently, and with !=
        // as the exact opposite.
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.right == c.left, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST(CStrPP, ComparesThroughTheReplaceableFunction) {
    // The pointer is static, so a replacement affects every text in the program until it is
    // restored.
    const auto saved = CStrPP::strCompare;
    // Calls two texts equal when their lengths are, which makes "abc" and "xyz" equal as long as
    // it is in place.
    CStrPP::strCompare = [](const char* x, const char* y) { return std::strlen(x) == std::strlen(y) ? 0 : 1; };
    // An EXPECT and not an ASSERT: a failure must not leave the test before the saved function is
    // back. The last line proves that it is.
    EXPECT_TRUE(CStrPP("abc") == CStrPP("xyz"));
    CStrPP::strCompare = saved;
    EXPECT_FALSE(CStrPP("abc") == CStrPP("xyz"));
}

// Texts of every length class (empty, short, the longest short one, the
// shortest long one, long), each held in every way a CStrPP holds text.
enum class Held { Copied, Constant, FromString };

struct HeldText {
    // Only the pointer is kept, so it must be a string literal or otherwise outlive the tests; the
    // Constant cases refer to it directly.
    const char* text;
    Held held;
};

CStrPP make(const HeldText& c) {
    switch (c.held) {
        case Held::Copied: return CStrPP(c.text);
        case Held::Constant: return CStrPP::Constant(c.text);
        // The standard string is gone once this returns, so the text must have characters of its
        // own.
        case Held::FromString: return CStrPP(std::string(c.text));
    }
    // Reached only for a value outside the three enumerators.
    return CStrPP();
}

// A case's name: the text's length and how it is held (e.g. 16_chars_Constant).
std::string lengthAndHolding(const HeldText& c) {
    // Indexed by the enumerator's value, so the order must match that of Held.
    static const char* const kHeld[] = {"Copied", "Constant", "FromString"};
    return std::to_string(std::strlen(c.text)) + "_chars_" + kHeld[static_cast<int>(c.held)];
}
std::string heldTextName(const ::testing::TestParamInfo<HeldText>& info) { return lengthAndHolding(info.param); }
// A case as GoogleTest shows its value: by its name, not its bytes (their
// padding was never written).
void PrintTo(const HeldText& c, std::ostream* os) { *os << lengthAndHolding(c); }

class CStrPPHeld : public ::testing::TestWithParam<HeldText> {};

// Makes one copy by construction and one by assignment, changes two of the three texts and checks
// that the third kept its value. That third text then goes through assignment from its own
// characters and a move out and back.
TEST_P(CStrPPHeld, CopiesAndChangesLeaveEachOtherAlone) {
    const std::string text = GetParam().text;
    CStrPP a = make(GetParam());
    CStrPP b = a;
    CStrPP c;
    c = b;
    a.AddStr("+x");
    // Argument and target are the same object, so the characters to append must survive the
    // target's own growth.
    b.AddStr(b);  // a text added to itself
    EXPECT_EQ(a.str(), text + "+x");
    EXPECT_EQ(b.str(), text + text);
    EXPECT_EQ(c.str(), text);
    EXPECT_EQ(c.Length(), static_cast<DDLong>(text.size()));
    // The C string has to end exactly where the stored length says.
    EXPECT_EQ(std::strlen(c.ptr()), text.size());
    // The source lies inside the target, so releasing the old text before reading the new one
    // would lose it.
    c = c.ptr();  // assigned its own characters
    EXPECT_EQ(c.str(), text);

    CStrPP moved(std::move(c));
    EXPECT_EQ(moved.str(), text);
    EXPECT_TRUE(c.isEmpty());  // NOLINT: a moved-from text is empty
    EXPECT_STREQ(c.ptr(), "");
    // A text that was moved from can be used again as the target of an assignment.
    c = std::move(moved);
    EXPECT_EQ(c.str(), text);
    EXPECT_EQ(c, CStrPP(text.c_str()));
    // Three characters or fewer: "ab" gives "ab", and the empty text stays empty.
    EXPECT_STREQ(c.Left(3).ptr(), text.substr(0, 3).c_str());
}

TEST_P(CStrPPHeld, GrowsStepByStepWithoutLosingAPart) {
    CStrPP grown = make(GetParam());
    std::string expected = GetParam().text;
    // Made before the growth, to show at the end that forty additions to one text never reach its
    // copy.
    const CStrPP before = grown;
    // Adds four and two characters by turns, 120 in all, so that even the empty text passes from
    // the short lengths to the long ones on the way.
    for (int i = 0; i < 40; ++i) {
        grown.AddStr(i % 2 ? "ab" : "|de|");
        expected += i % 2 ? "ab" : "|de|";
        // Stops at the first wrong step, whose number then tells at which length a part was lost.
        ASSERT_EQ(grown.str(), expected) << i;
    }
    EXPECT_EQ(before.str(), GetParam().text);
}

// Crosses five texts with three ways of holding them, 15 cases. Their names consist of length and
// holding, so a further text must have a length of its own, or two cases would share a name, which
// GoogleTest refuses.
INSTANTIATE_TEST_SUITE_P(EveryLengthEveryWay, CStrPPHeld, ::testing::ValuesIn([] {
                             std::vector<HeldText> cases;
                             for (const char* text : {"", "ab", "fifteen chars!!", "sixteen chars!!!",
                                                      "Totalizer  |de|Summenzaehler |fr|Totalisateur"}) {
                                 for (Held held : {Held::Copied, Held::Constant, Held::FromString}) {
                                     cases.push_back({text, held});
                                 }
                             }
                             return cases;
                         }()),
                         heldTextName);

TEST(CStrPP, ConstantTextIsReferredToByEveryCopy) {
    static const char kLabel[] = "Totalizer  |de|Summenzaehler |fr|Totalisateur";
    const CStrPP constant = CStrPP::Constant(kLabel);
    const CStrPP copy = constant;
    // Compares the pointers themselves: the text hands back the array's own address, and so does a
    // copy of it.
    EXPECT_EQ(constant.ptr(), kLabel);
    EXPECT_EQ(copy.ptr(), kLabel);
    // Null is accepted and becomes an empty text that can be read.
    EXPECT_STREQ(CStrPP::Constant(nullptr).ptr(), "");
}

TEST(CStrPP, CopiesOfALongTextShareItsCharactersUntilOneChanges) {
    CStrPP a("a text longer than the short ones");
    CStrPP b = a;
    // The same address means that copying did not duplicate the characters. The first change to
    // either has to separate them, which the check after AddStr shows.
    EXPECT_EQ(a.ptr(), b.ptr());
    b.AddStr("!");
    EXPECT_NE(a.ptr(), b.ptr());
    EXPECT_STREQ(a.ptr(), "a text longer than the short ones");
}

TEST(CStrPP, KeepsEveryByteOfAStandardString) {
    // The length is given because the constructor would otherwise stop at the zero byte.
    const std::string bytes("a\0b\xff", 4);
    const CStrPP text(bytes);
    EXPECT_EQ(text.Length(), 4);
    EXPECT_EQ(text.str(), bytes);
    // The zero byte at 1 does not end the search, which finds the letter after it at 2.
    EXPECT_EQ(text.FindLast('b'), 2);
}

struct Comparison {
    CDDCommonVariant left, right;
    // The expected results of left against right. They are listed one by one because they do not
    // follow from each other: for a text and a number all four are false, so "not greater" does
    // not mean "less or equal".
    bool eq, lt, le, gt;
};

TEST(CDDCommonVariant, ComparesNumericallyAcrossKinds) {
    // clang-format off
    const Comparison cases[] = {
        {2, 2u, true, false, true, false},
        {2, 3u, false, true, true, false},
        {-1, 4294967295u, false, true, true, false},  // no wrap-around between signed and unsigned
        {2, 2.0, true, false, true, false},
        {1.5f, 1.5, true, false, true, false},
        {CDDCommonVariant::makeLong(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<int>::min(), true,
         false, true, false},
        {CDDCommonVariant::makeLong(std::numeric_limits<std::int32_t>::min()), 0, false, true, true, false},
        {true, 1, true, false, true, false},
        {61956, 61955, false, false, false, true},
        {CDDCommonVariant("abc"), CDDCommonVariant("abc"), true, false, true, false},
        {CDDCommonVariant("1"), 1, false, false, false, false},  // a text never equals a number
    };
    // clang-format on
    for (const Comparison& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left.toDouble() << " vs " << c.right.toDouble());
        EXPECT_EQ(c.left == c.right, c.eq);
        // Always the opposite of ==, also for a text and a number, which are therefore unequal
        // though neither is less or greater.
        EXPECT_EQ(c.left != c.right, !c.eq);
        EXPECT_EQ(c.left < c.right, c.lt);
        EXPECT_EQ(c.left <= c.right, c.le);
        EXPECT_EQ(c.left > c.right, c.gt);
    }
}

TEST(CDDCommonVariant, KeepsItsKindAndConverts) {
    EXPECT_EQ(CDDCommonVariant(5).kind(), CDDCommonVariant::Int);
    EXPECT_EQ(CDDCommonVariant(5u).kind(), CDDCommonVariant::Unsigned);
    EXPECT_EQ(CDDCommonVariant(2.5).kind(), CDDCommonVariant::Double);
    EXPECT_EQ(CDDCommonVariant(2.5f).kind(), CDDCommonVariant::Float);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // literal of its own.
    EXPECT_EQ(CDDCommonVariant::makeLong(-2147483647 - 1).toLong(), -2147483647 - 1);
    EXPECT_EQ(CDDCommonVariant(4294967295u).toUnsigned(), 4294967295u);
    EXPECT_DOUBLE_EQ(CDDCommonVariant(7).toDouble(), 7.0);
    // The fraction is dropped, not rounded.
    EXPECT_EQ(CDDCommonVariant(2.9).toInt(), 2);
    EXPECT_TRUE(CDDCommonVariant(1).toBool());
    EXPECT_STREQ(CDDCommonVariant("x").toText().ptr(), "x");
}

// A float or double outside an integer's range converts to the nearest
// value of that range; NaN, which has none, to 0.
TEST(CDDCommonVariant, HoldsDoublesToTheIntegersRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        CDDCommonVariant value;
        // Wide enough for the limits of either integer, and compared with both conversions, which
        // must agree.
        std::int64_t asInt;  // toInt and toLong
        std::uint32_t asUnsigned;
    };
    // clang-format off
    const Row rows[] = {
        {1e308,            2147483647,       4294967295u},
        {-1e308,           -2147483647 - 1,  0u},
        {inf,              2147483647,       4294967295u},
        {-inf,             -2147483647 - 1,  0u},
        {nan,              0,                0u},
        {3.4e38f,          2147483647,       4294967295u},
        {2147483647.9,     2147483647,       2147483647u},
        {2147483648.0,     2147483647,       2147483648u},
        {-2147483648.9,    -2147483647 - 1,  0u},
        {4294967295.5,     2147483647,       4294967295u},
        {-0.9,             0,                0u},
        {-1.0,             -1,               0u},
        {9999.0f,          9999,             9999u},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.toDouble());
        // Each target is held to its own range: 2147483648.0 is one too many for toInt, which
        // gives 2147483647, yet toUnsigned keeps it exactly. Downwards, -1.0 stays -1 as an int
        // and becomes 0 as unsigned, while -0.9 loses its fraction and is 0 in both.
        EXPECT_EQ(row.value.toInt(), row.asInt);
        EXPECT_EQ(row.value.toLong(), row.asInt);
        EXPECT_EQ(row.value.toUnsigned(), row.asUnsigned);
    }
}

TEST(CDDCommonVariant, Divides) {
    // Two ints give an int, here 2. A float operand makes the result a double, as 250.0f / 500 =
    // 0.5 shows.
    EXPECT_EQ((CDDCommonVariant(1000) / CDDCommonVariant(500)).kind(), CDDCommonVariant::Int);
    EXPECT_EQ(CDDCommonVariant(1000) / CDDCommonVariant(500), CDDCommonVariant(2));
    const CDDCommonVariant q = CDDCommonVariant(250.0f) / CDDCommonVariant(500);
    EXPECT_EQ(q.kind(), CDDCommonVariant::Double);
    EXPECT_DOUBLE_EQ(q.toDouble(), 0.5);
    // A zero divisor is refused by an exception even for ints, where the bare division would be
    // undefined. A text operand ends the same way.
    EXPECT_THROW(CDDCommonVariant(1) / CDDCommonVariant(0), std::domain_error);
    EXPECT_THROW(CDDCommonVariant("a") / CDDCommonVariant(2), std::domain_error);
}

// Builds a transaction with an empty request and a reply of one item, which refers to the named
// variable and has the mask 252. The tests look for that mask after copying. The lists are handed
// over with the setters, so nothing is deleted here.
CDDTransaction transactionWithReply(const char* variable) {
    CDDTransaction t(0);
    t.setRequest(new CDDDataItemList);
    t.setReply(new CDDDataItemList);
    CDDDataItem item;
    item.putKind(DD_DATA_ITEM_REFERENCE);
    item.getReference()->putDefinition(CDDDefinition(1, variable, DD_OBJECT_VARIABLE));
    item.putMask(252);
    t.getReply()->Add(item, -1, -1);
    return t;
}

TEST(Ownership, CopiesOwnTheirParts) {
    const CDDTransaction original = transactionWithReply("a");
    CDDTransaction copy = original;
    // Has to stop the test: if both had one reply, the item added next would land in the original
    // as well.
    ASSERT_NE(copy.getReply(), original.getReply());
    copy.getReply()->Add(CDDDataItem(), -1, -1);
    EXPECT_EQ(original.getReply()->size(), 1u);
    EXPECT_EQ(copy.getReply()->size(), 2u);

    CDDCommand command(CDDDefinition(2, "read_a", DD_OBJECT_COMMAND));
    command.setTransactionSet(new CDDTransactionSet);
    command.getTransactionSet()->Insert(original);
    const std::unique_ptr<CDDCommand> clone(command.clone());
    EXPECT_NE(clone->getTransactionSet(), command.getTransactionSet());
    // Follows the clone through its transactions, the reply and the item down to the mask, so a
    // copy that dropped or shared a level in between would show.
    EXPECT_EQ(clone->getTransactionSet()->items()[0].getReply()->items()[0].getMask(), 252);
}

TEST(Ownership, SetOperationsReplaceAndFree) {
    CDDVariable v(CDDDefinition(3, "v", DD_OBJECT_VARIABLE));
    v.setTypeInfo(new CDDType(DD_TYPE_INTEGER));
    v.setTypeInfo(new CDDType(DD_TYPE_FLOAT));  // the first type is freed (checked by the leak sanitizer)
    EXPECT_EQ(v.getTypeInfo()->getType(), DD_TYPE_FLOAT);
    v.setPostEditActions(new CDDDefinitionList);
    // Null takes the part away, leaving the variable without one.
    v.setPostEditActions(nullptr);
    EXPECT_EQ(v.getPostEditActions(), nullptr);

    // A block taken over is kept itself, not a copy of it.
    CDDCommand c(CDDDefinition(4, "read_b", DD_OBJECT_COMMAND));
    // From setBlock on the command owns this block. The pointer is kept only to compare addresses,
    // and must not be used once the next setBlock has freed the block.
    auto* block = new CDDBlock(CDDDefinition(5, "b", DD_OBJECT_BLOCK), 2);
    c.setBlock(block);
    EXPECT_EQ(c.getBlock(), block);
    c.setBlock(new CDDBlock(CDDDefinition(6, "c", DD_OBJECT_BLOCK)));  // frees the first
    EXPECT_EQ(c.getBlock()->getcDefinition()->getID(), 6);
    // The clone gets a block of its own, so clearing the command's block afterwards must leave the
    // clone's, with id 6, in place.
    const std::unique_ptr<CDDCommand> copy(c.clone());
    EXPECT_NE(copy->getBlock(), c.getBlock());
    c.setBlock(nullptr);
    EXPECT_EQ(c.getBlock(), nullptr);
    EXPECT_EQ(copy->getBlock()->getcDefinition()->getID(), 6);
}

TEST(CDDVariable, StartsWithoutHandlingAndClasses) {
    CDDVariable v(CDDDefinition(3, "v", DD_OBJECT_VARIABLE));
    EXPECT_FALSE(v.getHandling(DD_HANDLING_READ));
    EXPECT_FALSE(v.getHandling(DD_HANDLING_WRITE));
    EXPECT_FALSE(v.handlingPut());
    EXPECT_EQ(v.classes().mask(), 0u);
    // Each class number is a bit of the mask. Setting 14 and 9 and clearing 14 leaves 1 << 9 =
    // 512, which shows that clearing one class spares the others.
    v.getClass()->putClassInfo(14, true);
    v.getClass()->putClassInfo(9, true);
    v.getClass()->putClassInfo(14, false);
    EXPECT_EQ(v.classes().mask(), 1u << 9);
    // A number beyond the mask is refused instead of being shifted out of range.
    EXPECT_THROW(v.getClass()->putClassInfo(40, true), std::out_of_range);
}

TEST(Collections, FindMembersAndKeyedValues) {
    CDDMemberSet members;
    CDDMember m(CStrPP("OUT"));
    m.putDescription("Out");
    members.Add(m);
    ASSERT_NE(members.getItem("OUT"), nullptr);
    EXPECT_STREQ(members.getItem("OUT")->getDescription().ptr(), "Out");
    EXPECT_EQ(members.getItem("IN"), nullptr);

    CVBCollection locals;
    locals.Add("sz", CDDCommonVariant(1));
    // Adding under a key that exists replaces its value: afterwards there is one entry, holding 2.
    locals.Add("sz", CDDCommonVariant(2));
    ASSERT_NE(locals.getItem("sz"), nullptr);
    EXPECT_EQ(*locals.getItem("sz"), CDDCommonVariant(2));
    EXPECT_EQ(locals.items().size(), 1u);
}

// Reserving room in a list: the parts held stay as they were, in order; the
// parts added up to the room reserved move none (the list takes its room
// once); a room smaller than the list's changes nothing; a copy holds the
// same parts. `make` makes the part numbered k, `add` adds it as a filler
// does, `number` reads k back.
template <class List, class Make, class Add, class Number>
void expectReservedRoom(Make make, Add add, Number number) {
    // Reads the parts back as their numbers, so that one comparison covers content and order for
    // every list type.
    const auto numbers = [&](const List& list) {
        std::vector<int> n;
        for (const auto& part : list.items()) n.push_back(number(part));
        return n;
    };
    List list;
    // One part goes in first, so that reserving has something to preserve.
    add(list, make(1));
    list.reserve(6);
    EXPECT_EQ(numbers(list), (std::vector<int>{1}));
    // The address of the first part after reserving. As long as it stays the same, no later
    // addition has moved the parts.
    const auto* room = list.items().data();
    // Fills the list exactly to the six places reserved; a seventh part would be free to move
    // them.
    for (int k = 2; k <= 6; ++k) add(list, make(k));
    EXPECT_EQ(list.items().data(), room) << "the parts moved within the room reserved";
    // Less room than is in use must neither drop parts nor move them.
    list.reserve(2);
    EXPECT_EQ(list.items().data(), room);
    const List copy = list;
    EXPECT_EQ(numbers(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(numbers(copy), numbers(list));
}

TEST(Lists, TakeTheRoomReservedOnce) {
    // Each call hands in how a part is made, how it is added and how its number is read back. The
    // number sits in whatever field the part offers: here the value, further down a mask or a
    // definition's id.
    expectReservedRoom<CDDEnumeratorSet>([](int k) { return CDDEnumerator(CDDCommonVariant(k)); },
                                         [](CDDEnumeratorSet& l, CDDEnumerator&& e) { l.Add(std::move(e)); },
                                         [](const CDDEnumerator& e) { return e.getValue().toInt(); });
    expectReservedRoom<CDDDataItemList>(
        [](int k) {
            CDDDataItem item;
            item.putMask(k);
            return item;
        },
        [](CDDDataItemList& l, CDDDataItem&& d) { l.Add(std::move(d), -1, -1); },
        [](const CDDDataItem& d) { return static_cast<int>(d.getMask()); });
    expectReservedRoom<CDDMenuItemList>(
        [](int k) { return CDDMenuItem(CDDDefinition(k, "entry", DD_OBJECT_VARIABLE)); },
        [](CDDMenuItemList& l, CDDMenuItem&& m) { l.Add(std::move(m), -1, -1); },
        [](const CDDMenuItem& m) { return static_cast<int>(m.getDefinition().getID()); });
    // The three definition lists hold the same kind of part and so share these two functions; only
    // the way of adding differs, Add for the list and Insert for the sets.
    const auto definition = [](int k) { return CDDDefinition(k, "d", DD_OBJECT_METHOD); };
    const auto id = [](const CDDDefinition& d) { return static_cast<int>(d.getID()); };
    expectReservedRoom<CDDDefinitionList>(
        definition, [](auto& l, CDDDefinition&& d) { l.Add(d, -1, -1); }, id);
    expectReservedRoom<CDDDefinitionSet>(
        definition, [](auto& l, CDDDefinition&& d) { l.Insert(d); }, id);
    expectReservedRoom<CDDVariableDefinitionSet>(
        definition, [](auto& l, CDDDefinition&& d) { l.Insert(d); }, id);
    expectReservedRoom<CDDMemberSet>(
        [](int k) {
            // All members have the same name here, so the definition's id carries the number.
            CDDMember m(CStrPP("m"));
            m.putDefinition(CDDDefinition(k, "v", DD_OBJECT_VARIABLE));
            return m;
        },
        [](CDDMemberSet& l, CDDMember&& m) { l.Add(std::move(m)); },
        [](const CDDMember& m) { return static_cast<int>(m.getDefinition().getID()); });
}

// A member set that shares its members takes room of its own: the copy it
// shares with keeps its members where they are, and neither sees the
// other's later members.
TEST(Lists, AMemberSetReservesRoomOfItsOwn) {
    CDDMemberSet set;
    set.Add(CDDMember(CStrPP("A")));
    const CDDMemberSet copy = set;
    const CDDMember* shared = copy.items().data();
    // The rest means nothing unless the two sets share their members at the start.
    ASSERT_EQ(set.items().data(), shared);
    // Reserving counts as a change: the set moves to storage of its own, and the copy's members
    // stay at their old address. A pointer into the set's members from before this call no longer
    // belongs to the set.
    set.reserve(4);
    EXPECT_NE(set.items().data(), shared);
    EXPECT_EQ(copy.items().data(), shared);
    set.Add(CDDMember(CStrPP("B")));
    EXPECT_EQ(set.size(), 2u);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_STREQ(copy.items()[0].getName().ptr(), "A");
    CDDMemberSet empty;
    // A set that never had a member must accept this too, and stay empty.
    empty.reserve(0);
    EXPECT_EQ(empty.size(), 0u);
}

TEST(Kinds, EveryKindCodeMakesItsClass) {
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 18}) {
        // The caller owns the new object, hence the unique_ptr, which also frees it when a check
        // fails.
        const std::unique_ptr<CDDObject> o(newObjectOfKind(CDDDefinition(1, "x", static_cast<enumDDObjectKind>(code))));
        ASSERT_NE(o, nullptr) << code;
        // The object must report the kind it was made for, so a code that led to an object of
        // another kind is caught.
        EXPECT_EQ(o->getcDefinition()->getKind(), code);
    }
    // Code 14 has no class here, and the answer is null rather than an exception, so callers have
    // to check for it.
    EXPECT_EQ(newObjectOfKind(CDDDefinition(1, "x", static_cast<enumDDObjectKind>(14))), nullptr);
}

}  // namespace
