// The assembly describes the whole device: every catalogue item has an
// attribute function and every method a body.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/catalogue.h"
#include "module/assembly.h"

namespace ddm::test {
namespace {

TEST(DeviceAssembly, FillsEveryItemAndRunsEveryMethod) {
    const Assembly& assembly = deviceAssembly();
    AttributeTable attributes{};
    MethodTable methods{};
    assembly.bindAttributes(attributes);
    assembly.bindMethods(methods);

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
        ++methodCount;
        if (!methods[index]) withoutBody.push_back(entry.name);
    }
    EXPECT_EQ(unfilled, std::vector<std::string>{});
    EXPECT_EQ(withoutBody, std::vector<std::string>{});
    EXPECT_EQ(methodCount, 43);
}

}  // namespace
}  // namespace ddm::test
