// The item builders: what a block of items is written with.
//
// A block is tables of rows, in id order, and one bind function:
//
//   #include "items/common/builders.h"
//   namespace ddm::items::my_block {
//   namespace {
//   using namespace item;
//   constexpr VariableRow kVariables[] = {
//       variable(func1_AI_st_rev).label(texts::kStaticRevisionLabel).help(texts::kStaticRevisionHelp)
//           .classes(14).unsignedInt(2).defaultInt(0).readOnly(),
//       variable(func1_AI_tag_desc).label(texts::kTagLabel).help(texts::kTagHelp).classes(14)
//           .string(32).writeUnder(kWriteLockingAccess).postEdit(phys_tag_desc_post_edit),
//   };
//   constexpr Line kMenus[] = {
//       menu(Page_diagnosis_func1).access(0).label("Output  |de|...").accessAfterLabel(),
//           entry(func1_AI_blk_object),
//           readOnly(func1_AI_simulation_enabled),
//   };
//   constexpr MethodItemRow kMethods[] = {
//       methodItem(method_set_status_limit_1).access(1).classes(2),
//   };
//   constexpr BlockRow kBlocks[] = { block(function_block_1, 2, 1, 0) };
//   }  // namespace
//   void bind(AttributeTable& t) {
//       bindRows<kVariables>(t); bindRows<kMenus>(t); bindRows<kMethods>(t); bindRows<kBlocks>(t);
//   }
//   }
// and a line in engine/bindings.cpp that calls bind.
//
// What each kind of row is, and how it departs from its common form:
//   variables        variable_builder.h VariableRow: texts, classes, type presets, values,
//                                      enumerators (fixed, by rule, by selector), a second
//                                      format, unit, handling, action lists; departures are
//                                      step orders (kParameterSteps, or a Step array of the
//                                      block's own) and, for logic of an item's own, a hook.
//   commands         command_builder.h no code: write BLOCK(block, index) or SLOT(slot, index)
//                                      in the command's row of relations/command_table.def
//                                      (MASKED(variable, mask) for a part of a value).
//   menus            list_builder.h    Line: menu(...) heads with entry/readOnly/memberEntry
//                                      lines, when/orElse/orElseAgain/endWhen blocks and action
//                                      lines.
//   collections,     list_builder.h    Line: collection(...) with member(...) lines,
//   unit relations,                    unitRelation(...) with reread(...) lines,
//   item arrays                        itemArray(...) with element(...) lines.
//   method items     method_item_builder.h MethodItemRow: label, help, access, class, in one of the
//                                      step orders kLabelAccessClass, kLabelClassAccess,
//                                      kClassAccessLabel, kAccessClassLabel (or the block's own).
//   blocks           block_builder.h   BlockRow: type, number, kind.
//
// Shared pieces: row_types.h (Value, Enumerator and EnumTable, Rule and the named
// rules, Handling, Choice and Selection); the write-access rules themselves are
// engine services (engine/write_access.h), as is selection by value
// (engine/selection.h). Shared enumeration tables and texts stay where their home
// item lives (items/physical_block/shared_tables.h and shared_texts.h,
// items/identification/manufacturer_id_table.h, ...).
#pragma once

#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/block_builder.h"
#include "items/common/command_builder.h"
#include "items/common/list_builder.h"
#include "items/common/method_item_builder.h"
#include "items/common/row_types.h"
#include "items/common/variable_builder.h"
