#include "host/where.h"

#include <iterator>

namespace ddm::host {
namespace {

// kWhereFiles, kWhereFileOf: written at build time by ddm_where_table.
#include "where_table.inc"

}  // namespace

const char* bindingSource(DDLong id) {
    if (id < 0 || static_cast<std::size_t>(id) >= std::size(kWhereFileOf)) return nullptr;
    const unsigned short file = kWhereFileOf[id];
    return file == 0 ? nullptr : kWhereFiles[file - 1];
}

}  // namespace ddm::host
