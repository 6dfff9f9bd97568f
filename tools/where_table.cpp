// ddm_where_table FILE: writes the table that `ddhost catalogue --where`
// reads (host/where.cpp): the source file whose rows bind each item id, as
// the assembly of the module's sources binds it. It runs on the build
// machine while the build goes on, so that ddhost and the Python module
// carry this small table rather than a second copy of the description.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "module/assembly.h"

namespace {

// A C++ string literal of the text (a path from src/ on).
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            out += octal;
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ddm_where_table FILE\n";
        return 2;
    }
    ddm::AttributeTable bound{};
    ddm::deviceAssembly().bindAttributes(bound);

    std::vector<std::string> files;  // each file once, in the order of the ids it binds first
    std::vector<std::size_t> fileOf(ddm::kItemTableSize, 0);
    for (std::size_t id = 0; id < ddm::kItemTableSize; ++id) {
        const char* source = ddm::isItemId(static_cast<DDLong>(id)) ? bound.source(id) : nullptr;
        if (!source) continue;
        std::size_t at = 0;
        while (at < files.size() && files[at] != source) ++at;
        if (at == files.size()) files.emplace_back(source);
        fileOf[id] = at + 1;
    }

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by ddm_where_table (tools/where_table.cpp) from the module's assembly: the\n"
           "// source file whose rows bind each item id. Do not edit.\n"
           "constexpr const char* kWhereFiles[] = {\n";
    for (const std::string& file : files) out << "    " << literal(file) << ",\n";
    out << "};\n"
           "// By id: 1 + the index of its file in kWhereFiles; 0 where nothing binds the id.\n"
           "constexpr unsigned short kWhereFileOf[] = {";
    for (std::size_t id = 0; id < fileOf.size(); ++id) out << (id % 32 == 0 ? "\n    " : " ") << fileOf[id] << ',';
    out << "\n};\n";
    out.close();
    if (!out) {
        std::cerr << "ddm_where_table: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
