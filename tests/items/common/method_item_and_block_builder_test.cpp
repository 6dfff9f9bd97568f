// The method-item builder and the block builder.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "items/common/block_builder.h"
#include "items/common/method_item_builder.h"
#include "support/engine_fixture.h"

namespace ddm::items {
namespace {

using namespace item;

// Fills single method and block rows and checks what lands on the object. The fill helper clears
// the recorded host calls, runs fillRow over a range of one row and expects the very object it
// passed in, so anything the host records afterwards belongs to that fill. The method helper first
// leaves a class bit and a label on the object, which lets a test tell what the row put from what
// was there before.
class SmallFrames : public ddm::test::EngineTest {
protected:
    template <class Row, class Object>
    std::unique_ptr<Object> fill(const Row& row, std::unique_ptr<Object> object) {
        host.clearCalls();
        Call call(calc.services(), kContext, row.id);
        EXPECT_EQ(fillRow(call, object.get(), &row, &row + 1), object.get());
        return object;
    }
    std::unique_ptr<CDDMethod> method(const MethodItemRow& row) {
        auto m = std::make_unique<CDDMethod>(calc.definition(row.id));
        // Class 2 and the label are leftovers the fill has to replace: the first row names
        // neither, and its case expects the mask 1u << 14 without bit 2 and an empty label instead
        // of "before".
        m->getClass()->putClassInfo(2, true);
        m->putLabel(CStrPP("before"));
        return fill(row, std::move(m));
    }
};

TEST_F(SmallFrames, MethodItemsPutAccessClassLabelHelpAndValidity) {
    struct Case {
        MethodItemRow row;
        int access;
        std::string label;
        const char* help;
        std::uint32_t classes;
    };
    // clang-format off
    const Case cases[] = {
        {items::methodItem(phys_tag_desc_post_edit), 1, "", nullptr, 1u << 14},
        {items::methodItem(method_phys_factory_reset_warm).order(kClassAccessLabel).access(0).label("Warm"), 0, "Warm",
         nullptr, 1u << 14},
        {items::methodItem(give_update_notice).order(kAccessClassLabel).help("Note").label("Edit Notice"), 1, "Edit Notice",
         "Note", 1u << 14},
        {items::methodItem(method_check_func1_AI_alarm_hys).classes(2), 1, "", nullptr, 1u << 2},
        {items::methodItem(func1_AI_out_value_RereadUnits).order(kLabelClassAccess).access(0), 0, "", nullptr, 1u << 14},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto m = method(c.row);
        EXPECT_EQ(*m->getAccess(), c.access);
        EXPECT_EQ(m->label()->str(), c.label);
        // A null help in the case means that no help may exist at all, not an empty one, so the
        // text is compared only where one is expected.
        EXPECT_EQ(bool(m->help()), c.help != nullptr);
        if (c.help) {
            EXPECT_EQ(m->help()->str(), c.help);
        }
        EXPECT_EQ(m->classes().mask(), c.classes);
        EXPECT_EQ(m->getValidity(), std::optional<bool>(true));
        EXPECT_TRUE(m->getAttributesAvailable());
    }
}

TEST_F(SmallFrames, TheValidityIsTheCalculationObjectsAnswer) {
    // An object that carries a variable's definition: the method switch
    // reports it and answers false, and the builder puts that answer.
    auto m = std::make_unique<CDDMethod>(calc.definition(HMIFORMAT));
    m = fill(items::methodItem(phys_tag_desc_post_edit), std::move(m));
    EXPECT_EQ(m->getValidity(), std::optional<bool>(false));
    // The count of one covers this fill alone, because fill cleared the calls before it began.
    EXPECT_EQ(host.count("reportError"), 1u);
}

TEST_F(SmallFrames, BlocksPutTypeNumberAndKind) {
    const auto b = fill(block(physical_block, 0, 1, 0), std::make_unique<CDDBlock>(calc.definition(physical_block), 5));
    EXPECT_EQ(b->getType(), std::optional<int>(0));
    EXPECT_EQ(b->getNumber(), std::optional<DDLong>(1));
    EXPECT_EQ(b->getBlockKind(), 0);
    EXPECT_TRUE(b->getAttributesAvailable());
    // A block row holds nothing but constants, so its fill has to get by without a single host
    // call.
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace ddm::items
