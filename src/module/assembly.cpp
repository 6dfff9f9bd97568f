/*
 * Gathers the parts of the device description into one constant record for the calculation object.
 * One function fills the attribute table it is given by passing it to the binder of each block in
 * turn, and another registers the command relations and then the variable relations. Making the
 * record runs none of this: it takes the functions themselves and the address of the validity
 * table, so the holder of the record decides when the tables are filled.
 */
#include "module/assembly.h"

#include "items/analog_input/analog_input.h"
#include "items/common/command_builder.h"
#include "items/display_access/display_access.h"
#include "items/identification/identification.h"
#include "items/physical_block/physical_block.h"
#include "items/process_service/process_service.h"
#include "items/totalizer/totalizer.h"
#include "items/transducer/transducer.h"
#include "items/unit_catalogue/unit_catalogue.h"
#include "menus/tabs_and_frames.h"
#include "menus/tree.h"
#include "methods/method_table.h"
#include "module/validity_table.h"
#include "relations/relations.h"
#include "transfer/transfer.h"

namespace ddm {
namespace {

void bindAttributeFunctions(AttributeTable& table) {
    // Every command through its row of the command table, then each block of
    // items, the menu tree and the transfer lists.
    items::bindCommands(table);
    items::identification::bind(table);
    items::physical_block::bind(table);
    items::analog_input::bind(table);
    items::unit_catalogue::bind(table);
    items::totalizer::bind(table);
    items::transducer::bind(table);
    items::display_access::bind(table);
    items::process_service::bind(table);
    menus::bindTree(table);
    menus::bindTabsAndFrames(table);
    transfer::bind(table);
}

void registerRelations(CalculationHost& host, const DefinitionTable& definitions) {
    relations::registerCommandRelations(host, definitions);
    relations::registerVariableRelations(host, definitions);
}

}  // namespace

const Assembly& deviceAssembly() {
    // The record is built once, on the first call, even when several threads arrive together.
    // Later calls return a reference to the same object.
    static const Assembly assembly{bindAttributeFunctions, &validityTable(), methods::bindMethodFunctions,
                                   registerRelations};
    return assembly;
}

}  // namespace ddm
