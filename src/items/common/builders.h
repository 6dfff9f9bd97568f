// The item builders: what a block of items is written with. This comment is the
// guide to writing a block.
//
// A block is a folder items/<block>/ of data and rows, and one bind function:
//
//   texts.h       namespace ddm::items::<block>::texts: every label, help and
//                 description of the block's items, inline constexpr char
//                 kXxx[] = "...";, in the order of the block's items. Texts
//                 the block shares with other blocks to the byte are the
//                 profile's (items/profile/texts.h).
//   tables.h      namespace ddm::items::<block>: the block's own enumerations
//                 (Enumerator arrays, {value, description, help}), unit texts
//                 (Choice arrays and Selections), defaults and codes.
//   conditions.h  the conditions on the block's own variables (Condition,
//                 engine/condition.h), by name; validity (module/validity_table.cpp),
//                 rows, menus and transfer lists refer to them.
//   <block>.h     void bind(AttributeTable&), the one entry the module calls.
//   *.cpp         rows only, in id order, bound in bind.
//
// tests/items/common/guide_block_test.cpp is such a block, compiled with the
// test suite: texts, tables, a condition, the profile's families, variable,
// menu, block and method-item rows, and bind. items/totalizer/ is a whole
// block written this way. The module binds a block through one line of
// module/assembly.cpp that calls its bind. The block's commands need no code:
// their rows of relations/command_table.def address the block (BLOCK(block,
// index) or SLOT(slot, index)).
//
// What each kind of row is, and how it departs from its common form:
//   variables        variable_builder.h VariableRow: texts, classes, type presets,
//                                       values, enumerators, a second format, unit,
//                                       handling, action lists. A value, a text or a
//                                       table may be a value source (sources.h):
//                                       fixed, selected by a variable or a collection
//                                       member's value, chosen by a condition, or in
//                                       two levels (each way of choosing a named
//                                       constant beside the rows that use it); a new
//                                       way of choosing is a new kind of source,
//                                       never a field of the row. Each row is bound
//                                       to a fill of its own: a short run of calls
//                                       to the shared steps with the row's constants.
//                                       Departures from the order are step orders
//                                       (kParameterSteps, or a Step array of the
//                                       block's own); logic of an item's own is a
//                                       hook, with a comment naming its quirk.
//   commands         command_builder.h  no code: the command's row of
//                                       relations/command_table.def.
//   menus            list_builder.h     Line: menu(...) heads with entry/readOnly/
//                                       memberEntry lines (entries/readOnlyEntries
//                                       for a list of ids), when/orElse/orElseRetest/
//                                       endWhen blocks on conditions, action lines.
//   collections,     list_builder.h     Line: collection(...) with member(...) lines
//                                       (members(...) for a table of MemberRow),
//   unit relations,                     unitRelation(...) with reread(...) lines,
//   item arrays                         itemArray(...) with element(...) lines.
//   method items     method_item_builder.h MethodItemRow: label, help, access, class,
//                                       in one of the step orders kLabelAccessClass,
//                                       kLabelClassAccess, kClassAccessLabel,
//                                       kAccessClassLabel (or the block's own). The
//                                       method's body is not a row: it runs through
//                                       executeMethod (the module's method table).
//   blocks           block_builder.h    BlockRow: type, number, kind.
//
// The standard function-block pieces (block header, standard parameters,
// target mode and mode record, alarm summaries, batch record, alarm records)
// are families of items/profile/families.h: each takes the block's first id
// and its texts and tables, and returns the rows, which the block binds. The
// tables and texts every block shares (modes, profile codes, quality and
// limit codes, alarm-summary bits, manufacturers, transducer classes) are
// items/profile/'s; the device's own that several blocks name (device text
// codes, unit catalogue, flow unit texts, channels, access states) are
// items/shared/'s. A block includes common/, profile/, shared/ and itself,
// never another block's files: what two blocks name moves to profile/ or
// shared/.
//
// Conditions (engine/condition.h): equals, equalsAny, differs, greater, less,
// atLeast on a variable or a collection member's value, combined by anyOf and
// allOf; the named access rules are common/access_rules.h (kWriteLockingAccess,
// kCustomerWriteAccess, kServiceWriteAccess, kServiceAccess,
// kCustomerOrServiceAccess, manualModeWriteAccess). Rows, menu blocks and
// validity refer to conditions by name.
//
// Checked when the tables compile (bindRows): heads in ascending id order and
// of their item's kind in the catalogue; under a menu only menu lines, naming
// variables, menus or methods; when blocks that balance. A wrong table does
// not compile.
#pragma once

#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/block_builder.h"
#include "items/common/command_builder.h"
#include "items/common/list_builder.h"
#include "items/common/method_item_builder.h"
#include "items/common/row_types.h"
#include "items/common/sources.h"
#include "items/common/variable_builder.h"
