# Turns the panel's files into a C++ source that defines ddhost::webFile.
#   cmake -DOUTPUT=web_files.cpp -DFILES=index.html,panel.css,js/main.js -DDIR=web
#         [-DBUILT=js/words.js -DBUILT_DIR=build/tools/web] -P embed.cmake
# Each file becomes an array of its bytes, served at its path below DIR
# ("js/main.js"); its type comes from its ending (a module script's is
# text/javascript). The files named in BUILT are made by the build, and read
# from below BUILT_DIR.
set(types "html|text/html" "js|text/javascript" "css|text/css" "png|image/png" "svg|image/svg+xml")
string(REPLACE "," ";" FILES "${FILES}")
string(REPLACE "," ";" BUILT "${BUILT}")
list(APPEND FILES ${BUILT})
set(arrays "")
set(rows "")
set(index 0)
foreach(name IN LISTS FILES)
  set(folder "${DIR}")
  list(FIND BUILT "${name}" built)
  if(built GREATER -1)
    set(folder "${BUILT_DIR}")
  endif()
  file(READ "${folder}/${name}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  get_filename_component(ending "${name}" LAST_EXT)
  string(SUBSTRING "${ending}" 1 -1 ending)
  set(type "")
  foreach(row IN LISTS types)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 known)
    if(known STREQUAL ending)
      list(GET row 1 type)
    endif()
  endforeach()
  if(type STREQUAL "")
    message(FATAL_ERROR "embed.cmake: no type for ${name}")
  elseif(type MATCHES "^text/")
    string(APPEND type "; charset=utf-8")
  endif()
  string(APPEND arrays "const unsigned char kFile${index}[] = {\n${bytes}0};\n")
  string(APPEND rows "    {\"${name}\", \"${type}\", kFile${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by web/embed.cmake from the files of web/: edit those, not this.
#include \"tools/serve/web_files.h\"

namespace ddhost {
namespace {

${arrays}
const WebFile kFiles[] = {
${rows}};

}  // namespace

const WebFile* webFile(const std::string& path) {
    for (const WebFile& file : kFiles) {
        if (path == file.path) return &file;
    }
    return nullptr;
}

}  // namespace ddhost
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
