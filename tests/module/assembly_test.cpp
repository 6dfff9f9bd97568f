// The assembly describes the whole device: every catalogue item has an
// attribute function and every method a body; each item is bound once, by the
// rows of one source file.
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/call.h"
#include "engine/catalogue.h"
#include "items/totalizer/totalizer.h"
#include "module/assembly.h"

namespace ddm::test {
namespace {

// Both tables start empty and are filled by the assembly's two bind calls; the walk over the
// catalogue's id range then holds them against the catalogue. The kind of an entry decides what
// the method table must have for it: a function for a method, null for anything else.
TEST(DeviceAssembly, FillsEveryItemAndRunsEveryMethod) {
    const Assembly& assembly = deviceAssembly();
    AttributeTable attributes{};
    MethodTable methods{};
    assembly.bindAttributes(attributes);
    assembly.bindMethods(methods);

    // Gaps are collected by name and compared with an empty list at the end, so one run prints the
    // whole set instead of stopping at the first.
    std::vector<std::string> unfilled;
    std::vector<std::string> withoutBody;
    int methodCount = 0;
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
        const CatalogueEntry& entry = catalogueEntry(id);
        const auto index = static_cast<std::size_t>(id);
        if (!attributes[index]) unfilled.push_back(entry.name);
        if (entry.kind != DD_OBJECT_METHOD) {
            EXPECT_EQ(methods[index], nullptr) << entry.name << " is no method but has a body";
            continue;
        }
        // Counted from the catalogue's kinds and not from the method table, so a method without a
        // body still counts. Adding a method item to the catalogue or removing one changes the
        // total checked below.
        ++methodCount;
        if (!methods[index]) withoutBody.push_back(entry.name);
    }
    EXPECT_EQ(unfilled, std::vector<std::string>{});
    EXPECT_EQ(withoutBody, std::vector<std::string>{});
    EXPECT_EQ(methodCount, 43);
}

// The source file that binds an item, as the assembly records it.
std::string sourceOf(const AttributeTable& table, item::Id id) {
    // A null source means that no row has bound the id. It is turned into a text because a
    // std::string cannot be built from null; that text does not begin with src/, so the walk over
    // all items reports such an item as a stray.
    const char* source = table.source(static_cast<std::size_t>(id));
    return source ? source : "(unbound)";
}

TEST(DeviceAssembly, NamesTheSourceFileWhoseRowsBindEachItem) {
    AttributeTable attributes{};
    deviceAssembly().bindAttributes(attributes);

    // clang-format off
    const struct { item::Id id; const char* source; } cases[] = {
        {item::func2_TOT_st_rev,        "src/items/totalizer/variables.cpp"},  // a profile family's row
        {item::func1_AI_st_rev,         "src/items/analog_input/variables.cpp"},
        {item::func1_AI_out_unit,       "src/items/unit_catalogue/unit_catalogue.cpp"},
        {item::func2_TOT_channel_vh,    "src/items/display_access/parameters.cpp"},
        {item::read_func2_TOT_st_rev,   "src/relations/command_table.def"},
        {item::pc,                      "src/menus/collections.cpp"},
        {item::Comm_Menu1,              "src/menus/parameter_groups.cpp"},
        {item::upload_variables,        "src/transfer/lists.cpp"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(sourceOf(attributes, c.id), c.source) << catalogueEntry(c.id).name;

    // Every item's source is a file of the tree, named from its src/ folder.
    std::vector<std::string> strays;
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
        const std::string source = sourceOf(attributes, static_cast<item::Id>(id));
        // rfind with position 0 can match only at the start, so this is a prefix test. The disk is
        // asked only when the prefix holds, and the source tree must be present where the test
        // runs.
        if (source.rfind("src/", 0) != 0 ||
            !std::filesystem::is_regular_file(std::string(DDM_SOURCE_DIR) + "/" + source))
            strays.push_back(std::string(catalogueEntry(id).name) + ": " + source);
    }
    EXPECT_EQ(strays, std::vector<std::string>{});
}

TEST(DeviceAssembly, FailsWhenTwoRowsBindOneItem) {
    AttributeTable attributes{};
    deviceAssembly().bindAttributes(attributes);
    // Kept from before the second binding, so that the check after the exception can show the
    // entry was not replaced.
    const AttributeFunction first = attributes[item::func2_TOT_st_rev];

    // The totalizer's rows once more: their first head is already bound.
    try {
        items::totalizer::bind(attributes);
        ADD_FAILURE() << "a second binding of the totalizer's rows went through";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "item func2_TOT_channel_new (389) is bound by src/items/totalizer/variables.cpp and again by "
                     "src/items/totalizer/variables.cpp");
    }
    EXPECT_EQ(attributes[item::func2_TOT_st_rev], first);
    // The whole assembly into a table it has filled: the first item it binds fails.
    EXPECT_THROW(deviceAssembly().bindAttributes(attributes), std::logic_error);
}

// Two functions with the same effect: the address is what differs, and it tells the test whose
// binding the table holds.
CDDObject* fillNothing(Call&, CDDObject* object) { return object; }
CDDObject* fillNothingElse(Call&, CDDObject* object) { return object; }

TEST(AttributeTable, BindsAnIdOnceAndKeepsTheFirstBinding) {
    AttributeTable table{};
    // The table answers with the path from its src/ folder on, so the leading
    // /home/builder/vortex/ is dropped and the answer does not depend on where the tree was built.
    table.bind(item::Comm_Menu1, &fillNothing, "/home/builder/vortex/src/menus/parameter_groups.cpp");
    EXPECT_EQ(table[item::Comm_Menu1], &fillNothing);
    EXPECT_STREQ(table.source(item::Comm_Menu1), "src/menus/parameter_groups.cpp");

    try {
        table.bind(item::Comm_Menu1, &fillNothingElse, "../src/menus/views.cpp");
        ADD_FAILURE() << "a second binding of one id went through";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(
            e.what(),
            "item Comm_Menu1 (903) is bound by src/menus/parameter_groups.cpp and again by src/menus/views.cpp");
    }
    EXPECT_EQ(table[item::Comm_Menu1], &fillNothing);
    EXPECT_STREQ(table.source(item::Comm_Menu1), "src/menus/parameter_groups.cpp");

    // Ids outside the catalogue, here 0 and one past the last, are refused with the same exception
    // type as a second binding.
    EXPECT_THROW(table.bind(0, &fillNothing, "src/menus/views.cpp"), std::logic_error);
    EXPECT_THROW(table.bind(kLastItemId + 1, &fillNothing, "src/menus/views.cpp"), std::logic_error);
    EXPECT_EQ(table.source(item::pc), nullptr);
}

}  // namespace
}  // namespace ddm::test
