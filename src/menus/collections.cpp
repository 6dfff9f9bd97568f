// The collections patch and pc: device variables under short keys, each with
// a description and help of its own, which the menus' member entries show.
#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "menus/tables.h"
#include "menus/texts.h"
#include "menus/tree.h"

namespace ddm::menus::tree {
namespace {

using namespace items;
using namespace texts;

constexpr Line kCollections[] = {
    collection(item::patch).label(kEliminatesRedundanciesLabel),
        members(kPatchMembers),
    collection(item::pc).label(kEliminatesRedundanciesLabel),
        members(kPcMembers),
};

}  // namespace

void bindCollections(AttributeTable& table) { bindRows<kCollections>(table); }

}  // namespace ddm::menus::tree
