// A write that would make the device act cannot leave where the host holds
// no value of the variable (it would send a value no one gave) or where the
// code is none of the variable's options now; a value that does not act, or
// a code of a variable without an enumeration, is no such write.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "host/session/acting.h"
#include "host/session/session.h"

namespace {

TEST(Acting, AWriteThatWouldActLeavesOnlyWithAValueItsVariableOffers) {
    const refhost::LoadedModule module(DDM_MODULE_PATH);
    using Why = refhost::HeldBack::Why;
    // clang-format off
    const struct {
        const char* variable;
        std::optional<int> held;  // the host's value (none: it holds none)
        int written;              // what the command carries
        std::optional<Why> why;   // none: it may be asked about (or does not act)
    } cases[] = {
        {"SUPERVISIONRST",    std::nullopt, 62336, Why::NoValue},   // RESTART SYSTEM, never given
        {"SUPERVISIONRST",    0,            0,     Why::NoOption},  // 0: none of its options
        {"SUPERVISIONRST",    62336,        62336, std::nullopt},   // RESTART SYSTEM
        {"SUPERVISIONRST",    61444,        61444, std::nullopt},   // NO: acts on nothing
        {"HMITST",            12345,        12345, Why::NoOption},
        {"HMITST",            61441,        61441, std::nullopt},   // ON
        {"phys_factory_reset", 5,           5,     std::nullopt},   // a code of no enumeration
        {"phys_factory_reset", std::nullopt, 2712, Why::NoValue},
        {"func2_TOT_set_tot", 2,            2,     std::nullopt},   // Preset
        {"PROCPARALOWFLOWCUTHYST", std::nullopt, 0, std::nullopt},  // acts on nothing
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " " + std::to_string(c.written));
        ddm::host::Session session(module);
        if (c.held)
            session.set(c.variable, CDDCommonVariant(*c.held));
        else
            session.unset(c.variable);
        const std::optional<refhost::HeldBack> held =
            ddm::host::unsendableActs(session, {{c.variable, CDDCommonVariant(c.written)}});
        ASSERT_EQ(held.has_value(), c.why.has_value());
        if (held) {
            EXPECT_EQ(held->why, *c.why);
            EXPECT_EQ(held->variable, c.variable);
        }
    }
}

}  // namespace
