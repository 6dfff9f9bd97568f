// Methods of the physical block: the factory resets, the numeric software
// revision and the two tag descriptions kept equal.
#include <optional>

#include "methods/bodies.h"

namespace ddm::methods {
namespace {

using namespace item;

// --- factory resets: a reset code written into phys_factory_reset and sent

enum class ResetAsk { Message, Prompt, Nothing };

// The text buffer sz a reset method declares, and what it hands over.
enum class ResetBuffer {
    None,           // no locals: an empty collection
    TextAndLength,  // sz holds the text shown, iLen its size
    Unfilled,       // sz declared and never filled
};

struct FactoryReset {
    item::Id method;
    ResetAsk ask;
    const char* text;  // of the message or the prompt
    ResetBuffer buffer;
    std::optional<int> code;  // none: the user enters it at the prompt
};

constexpr int kResetBufferLength = 512;

// clang-format off
constexpr FactoryReset kFactoryResets[] = {
    {method_phys_factory_reset_params, ResetAsk::Message,
     "Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d "
     "fornitura  |es|Reposición al estado original de suministro",
     ResetBuffer::None, 1},
    {method_phys_factory_reset_warm, ResetAsk::Message,
     "Warm start|de|Warmstart|fr|Démarrage à chaud|it|Avvio a caldo|sp|Arranque en caliente",
     ResetBuffer::TextAndLength, 2506},
    {method_phys_factory_reset_address, ResetAsk::Nothing, nullptr, ResetBuffer::None, 2712},
    {method_phys_factory_reset_device_specific, ResetAsk::Prompt,
     "Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset", ResetBuffer::Unfilled, std::nullopt},
};
// clang-format on

Locals localsOf(const FactoryReset& reset) {
    switch (reset.buffer) {
        case ResetBuffer::TextAndLength: return {{"sz", reset.text}, {"iLen", kResetBufferLength}};
        case ResetBuffer::Unfilled: return {{"sz", ""}};
        case ResetBuffer::None: break;
    }
    return {};
}

// --- numeric software revision

// The revision's characters that carry its digits, in order; position 000
// and the remainder do not count.
constexpr item::Id kRevisionCharacters[] = {phys_software_rev_001, phys_software_rev_002, phys_software_rev_003,
                                            phys_software_rev_004, phys_software_rev_005};
constexpr DDLong kDigitZero = 48;      // "0"
constexpr DDLong kPastDigitNine = 58;  // the code after "9"

}  // namespace

void run_factory_reset(MethodRun& run) {
    const FactoryReset& reset = rowOf(kFactoryResets, run);
    switch (reset.ask) {
        case ResetAsk::Message: run.showMessage(reset.text, localsOf(reset)); break;
        case ResetAsk::Prompt: run.promptForValue(reset.text, phys_factory_reset, localsOf(reset)); break;
        case ResetAsk::Nothing: break;
    }
    if (reset.code) run.putIntValue(phys_factory_reset, *reset.code);
    run.sendWriteCommand(write_phys_factory_reset);
    run.saveValues();
    run.saveValues();
}

void run_GetNumericSoftwareRevision(MethodRun& run) {
    DDLong number = 0;
    run.sendReadCommand(read_phys_software_rev_numeric);
    for (item::Id character : kRevisionCharacters) {
        if (run.getIntValue(character) < kDigitZero) continue;
        if (run.getIntValue(character) >= kPastDigitNine) continue;
        number = number * 10 + run.getIntValue(character) - kDigitZero;
    }
    run.putIntValue(phys_software_rev_numeric, number);
    run.saveValues();
}

// Also the post-edit action of the identification tag and of the analog
// input's tag: whichever tag was edited, the block's tag is copied.
void run_phys_tag_desc_post_edit(MethodRun& run) {
    run.assignValue(phys_tag_desc_vh, phys_tag_desc);
    run.saveValues();
}

void run_phys_tag_desc_vh_post_edit(MethodRun& run) {
    run.assignValue(phys_tag_desc, phys_tag_desc_vh);
    run.saveValues();
}

}  // namespace ddm::methods
