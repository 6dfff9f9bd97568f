// The command builder: every command builds the transaction its
// registered relations announce, and both addressing forms and masks come
// through as the row gives them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/common/command_builder.h"
#include "support/engine_fixture.h"

namespace ddm::items {
namespace {

using namespace item;

// Gives two routes to a filled command: the tests either go through calc, which uses the
// registered rows, or hand an entry of their own straight to fillCommand. The helpers reduce data
// item lists and registered relations to plain ids, so both can be compared as vectors, order
// included.
class CommandBuilder : public ddm::test::EngineTest {
protected:
    // Fills a new command from the given entry without the command table. The recorded calls are
    // cleared first, so that afterwards host.calls() shows what the fill itself asked of the host.
    std::unique_ptr<CDDCommand> fill(const CommandEntry& entry) {
        auto command = std::make_unique<CDDCommand>(calc.definition(entry.command));
        host.clearCalls();
        Call call(calc.services(), kContext, entry.command);
        EXPECT_EQ(fillCommand(call, command.get(), entry), command.get());
        return command;
    }
    // Returns the ids registered for the command, in their registered order. A command without a
    // relation is reported as a failure, which keeps it apart from one whose relation is present
    // but empty. ADD_FAILURE is used because a fatal assertion cannot stand in a function that
    // returns a value.
    std::vector<DDLong> relationOf(const std::vector<refhost::Relation>& relations, DDLong command) const {
        for (const auto& r : relations) {
            if (r.key.getID() == command) {
                std::vector<DDLong> ids;
                for (const auto& d : r.items) ids.push_back(d.getID());
                return ids;
            }
        }
        ADD_FAILURE() << "no relation for " << command;
        return {};
    }
    // The list must not be null; an empty list gives an empty vector.
    static std::vector<DDLong> ids(const CDDDataItemList* list) {
        std::vector<DDLong> out;
        for (const CDDDataItem& item : list->items()) out.push_back(item.reference().getDefinition().getID());
        return out;
    }
};

TEST_F(CommandBuilder, EveryCommandBuildsWhatItsRelationsAnnounce) {
    // The host registered its relations from the same rows; filling each
    // command through the module must give the same data items.
    calc.registerItems();
    for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
        auto command = fresh(e->command);
        ASSERT_EQ(calc.calculateCommandAttributes(kContext, command.get()), command.get());
        const auto& c = static_cast<const CDDCommand&>(*command);
        const std::string name = catalogueEntry(e->command).name;
        // This is fatal because the checks below dereference parts that a command without its
        // attributes need not have.
        ASSERT_TRUE(c.getAttributesAvailable()) << name;
        EXPECT_EQ(c.getIndex()->getIndex(), e->addressing.index) << name;
        EXPECT_EQ(*c.getOperation(), e->operation()) << name;
        // The target has two meanings: the id of a block definition for block addressing, a slot
        // number otherwise. The part that belongs to the other form has to stay null.
        if (e->addressing.kind == CommandAddressing::Block) {
            ASSERT_NE(c.getBlock(), nullptr) << name;
            EXPECT_EQ(c.getBlock()->getcDefinition()->getID(), e->addressing.target) << name;
            EXPECT_EQ(c.getSlot(), nullptr) << name;
        } else {
            EXPECT_EQ(c.getSlot()->getSlot(), e->addressing.target) << name;
            EXPECT_EQ(c.getBlock(), nullptr) << name;
        }
        ASSERT_EQ(c.getTransactionSet()->size(), 1u) << name;
        const CDDTransaction& t = c.getTransactionSet()->items()[0];
        EXPECT_EQ(t.getNumber(), 0);
        // Both lists must exist even when one of them carries no items, since ids() below
        // dereferences them.
        ASSERT_TRUE(t.getRequest() && t.getReply()) << name;
        EXPECT_EQ(ids(t.getRequest()), relationOf(host.requestRelations(), e->command)) << name;
        EXPECT_EQ(ids(t.getReply()), relationOf(host.replyRelations(), e->command)) << name;
        // The places of a row lie on one side of the transaction: in the reply for a REPLY entry,
        // in the request otherwise. Item i of that side must carry the mask of place i.
        const CDDDataItemList* carried = e->side == CommandEntry::REPLY ? t.getReply() : t.getRequest();
        std::size_t i = 0;
        for (const CommandPlace& place : e->places) {
            EXPECT_EQ(carried->items()[i].getKind(), DD_DATA_ITEM_REFERENCE) << name;
            EXPECT_EQ(carried->items()[i].getMask(), place.mask) << name;
            ++i;
        }
    }
}

// The masks 252 (binary 11111100) and 3 (binary 00000011) split one byte between two variables.
// The places given as a bare id get mask 0, and dummy_float_value stands twice to show that a
// repeated item is not merged.
const CommandPlace kMaskedPlaces[] = {dummy_float_value, CommandPlace(func1_AI_out_unit, 252),
                                      CommandPlace(func1_AI_out_decimal_point, 3), dummy_float_value};
const CommandPlace kResetPlace[] = {phys_factory_reset};
const CommandPlace kReservePlace[] = {phys_blk_reserve};

TEST_F(CommandBuilder, SlotAddressingMasksAndRepeatsPassThrough) {
    const CommandEntry read{
        read_func1_AI_out_scale_2, {CommandAddressing::Slot, 1, 27}, CommandEntry::REPLY, kMaskedPlaces};
    const auto c = fill(read);
    EXPECT_TRUE(host.calls().empty());  // a slot needs no block object
    EXPECT_EQ(c->getSlot()->getSlot(), 1);
    EXPECT_EQ(c->getBlock(), nullptr);
    EXPECT_EQ(c->getIndex()->getIndex(), 27);
    EXPECT_EQ(*c->getOperation(), DD_OPERATION_READ);
    const CDDTransaction& t = c->getTransactionSet()->items()[0];
    // The request of this read is an empty list, not a null one; the write below expects the same
    // of its reply.
    EXPECT_EQ(t.getRequest()->size(), 0u);
    EXPECT_EQ(ids(t.getReply()), (std::vector<DDLong>{dummy_float_value, func1_AI_out_unit, func1_AI_out_decimal_point,
                                                      dummy_float_value}));
    std::vector<DDLong> masks;
    for (const CDDDataItem& item : t.getReply()->items()) masks.push_back(item.getMask());
    EXPECT_EQ(masks, (std::vector<DDLong>{0, 252, 3, 0}));

    const CommandEntry write{
        write_phys_factory_reset, {CommandAddressing::Block, physical_block, 19}, CommandEntry::REQUEST, kResetPlace};
    const auto w = fill(write);
    // Block addressing asks the host for the block object exactly once per fill.
    EXPECT_EQ(host.count("getBlockObject"), 1u);
    EXPECT_EQ(w->getBlock()->getcDefinition()->getID(), physical_block);
    EXPECT_EQ(*w->getOperation(), DD_OPERATION_WRITE);
    const CDDTransaction& wt = w->getTransactionSet()->items()[0];
    EXPECT_EQ(ids(wt.getRequest()), std::vector<DDLong>{phys_factory_reset});
    ASSERT_NE(wt.getReply(), nullptr);
    EXPECT_EQ(wt.getReply()->size(), 0u);
}

TEST_F(CommandBuilder, AMissingOrFailingBlockObjectEndsTheFillUnfinished) {
    const CommandEntry entry{
        read_phys_blk, {CommandAddressing::Block, physical_block, 0}, CommandEntry::REPLY, kReservePlace};
    // The first pass lets the host answer null, which fillCommand turns into a HostContractError.
    // The second makes the host itself throw, and that exception must come through with its own
    // type.
    for (bool answerNull : {true, false}) {
        auto command = std::make_unique<CDDCommand>(calc.definition(read_phys_blk));
        host.answerNull(answerNull);
        if (!answerNull) host.failAtCall(2);  // the registry is fetched, the block object fails
        Call call(calc.services(), kContext, read_phys_blk);
        if (answerNull) {
            EXPECT_THROW(fillCommand(call, command.get(), entry), HostContractError);
        } else {
            EXPECT_THROW(fillCommand(call, command.get(), entry), refhost::HostFailure);
        }
        // After either failure the command must not pass for a filled one: its attributes stay
        // unavailable and no transaction set is attached.
        EXPECT_FALSE(command->getAttributesAvailable());
        EXPECT_EQ(command->getTransactionSet(), nullptr);
        host.answerNull(false);
    }
}

// A host that makes block objects of a kind of its own and remembers the
// last it made; it keeps nothing of the registration.
class BlockMakingHost final : public CalculationHost, public ItemRegistry {
public:
    MethodBuiltins* getMethodBuiltins(Context) override { return nullptr; }
    // The host is its own registry, so one object serves both interfaces.
    ItemRegistry* getRegistry() override { return this; }
    ErrorNotice* reportError(const CStrPP&) override { return nullptr; }
    int addObject(CDDObject*) override { return 0; }
    int setRequestRelation(const CDDTransactionRef&, const CDDDefinitionSet&) override { return 0; }
    int setReplyRelation(const CDDTransactionRef&, const CDDDefinitionSet&) override { return 0; }
    int setVariableRelation(const CDDDefinition&, const CDDDefinitionSet&) override { return 0; }
    // The kind 7 marks blocks that come from here. The host keeps a bare pointer for comparison
    // and must not free it, as the command owns the block.
    CDDBlock* getBlockObject(Context, const CDDDefinition* d) override { return made = new CDDBlock(*d, 7); }
    CDDCollection* getCollection(Context, const CDDDefinition*) override { return nullptr; }
    CDDObject* getCollectionMember(Context, CDDCollection*, CStrPP) override { return nullptr; }
    CDDCommonVariant* getVariableValue(Context, const CDDDefinition*) override { return nullptr; }
    CDDBlock* made = nullptr;
};

// The block object the host makes for a command is the command's own: it
// is kept, not copied (and freed once, with the command: the sanitizers
// check), whichever object the fill finds.
TEST(CommandBlock, TheCommandKeepsTheBlockObjectTheHostMade) {
    // The host is declared before the calculation it is attached to, so it is destroyed after it.
    BlockMakingHost host;
    AttributeCalculation calc{deviceAssembly()};
    calc.attachHost(&host);
    calc.registerItems();
    std::size_t blocks = 0;
    for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
        if (e->addressing.kind != CommandAddressing::Block) continue;
        // The second pass starts from a command that already holds a block, which the new fill has
        // to replace with the one just made.
        for (bool filledBefore : {false, true}) {
            CDDCommand command(calc.definition(e->command));
            if (filledBefore) calc.calculateCommandAttributes(0, &command);
            // Clearing the pointer makes the check below prove that this fill asked for a block,
            // and not an earlier one.
            host.made = nullptr;
            ASSERT_EQ(calc.calculateCommandAttributes(0, &command), &command);
            ASSERT_NE(host.made, nullptr);
            EXPECT_EQ(command.getBlock(), host.made) << catalogueEntry(e->command).name;
            EXPECT_EQ(command.getBlock()->getBlockKind(), 7);
        }
        ++blocks;
    }
    // Without this the test would pass unnoticed if no command used block addressing.
    EXPECT_GT(blocks, 0u);
}

}  // namespace
}  // namespace ddm::items
