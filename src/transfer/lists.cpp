// The two transfer lists and the placeholder records, in id order.
#include <array>
#include <utility>

#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "items/common/variable_builder.h"
#include "items/display_access/conditions.h"
#include "items/process_service/conditions.h"
#include "items/transducer/texts.h"
#include "transfer/tables.h"
#include "transfer/texts.h"
#include "transfer/transfer.h"

namespace ddm::transfer {
namespace {

using namespace item;
using namespace texts;
using items::Line;
using items::Step;
using items::VariableRow;
namespace display_access = items::display_access;
namespace process_service = items::process_service;

// The upload list appends its guarded blocks under the conditions that decide
// the validity of the variables they add: the list holds a variable exactly
// while it is valid.
constexpr Line kUploadList[] = {
    items::menu(upload_variables).access(1).label(kUploadVariablesLabel),
        items::preWriteAction(uploadVariablesPreWriteActions), items::preWriteAction(meth_write_limits),
        items::postWriteAction(uploadVariablesPostWriteActions),
        items::entries(kUploadFixedEntries),
        items::when(display_access::kEitherLineShowsFlowOrTotalizer), items::entries(kUploadFormatEntries), items::endWhen(),
        items::when(display_access::kLine1ShowsPercent), items::entries(kUploadLine1ScaleEntries), items::endWhen(),
        items::when(process_service::kLowFlowCutOffAssigned), items::entries(kUploadLowFlowEntries), items::endWhen(),
        items::when(display_access::kLine2ShowsPercentOrBarGraph), items::entries(kUploadLine2ScaleEntries), items::endWhen(),
};

constexpr Line kDownloadList[] = {
    items::menu(download_variables).access(1).label(kDownloadVariablesLabel),
        items::preReadAction(downloadVariablesPreReadActions),
        items::postReadAction(meth_read_limits),
        items::entries(kDownloadEntries),
};

// A placeholder record: its type first, then the label and the class; no
// help and no handling.
inline constexpr Step kPlaceholderSteps[] = {Step::Type,       Step::Size,  Step::Scaling, Step::DisplayFormat,
                                             Step::EditFormat, Step::MaxRangeNo, Step::Label, Step::Classes};

constexpr VariableRow placeholderRecord(item::Id id) {
    return items::variable(id).integer(1).label(items::transducer::texts::kStabLabel).classes(12)
        .order(kPlaceholderSteps);
}

template <std::size_t... I>
constexpr std::array<VariableRow, sizeof...(I)> placeholderRecords(std::index_sequence<I...>) {
    return {placeholderRecord(static_cast<item::Id>(kPlaceholderRecords[I]))...};
}

constexpr auto kPlaceholderRows = placeholderRecords(std::make_index_sequence<std::size(kPlaceholderRecords)>());

}  // namespace

void bindLists(AttributeTable& table) {
    items::bindRows<kUploadList>(table);
    items::bindRows<kPlaceholderRows>(table);
    items::bindRows<kDownloadList>(table);
}

}  // namespace ddm::transfer
