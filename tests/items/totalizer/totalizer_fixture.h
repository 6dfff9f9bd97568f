// The totalizer's items, ids 389 to 530, as the host receives them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/item_fixture.h"

namespace ddm::test {

class Totalizer : public ItemTest {
protected:
    static constexpr DDLong kFirst = 389;
    static constexpr DDLong kLast = 530;
    static constexpr DDLong kLastNoCommand = 488;

    // The host's calls of the last fill: operation and item.
    std::vector<std::pair<std::string, std::string>> calls() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& c : host.calls()) out.emplace_back(c.operation, c.item);
        return out;
    }
};

}  // namespace ddm::test
