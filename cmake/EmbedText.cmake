# cmake -DIN=<file> -DOUT=<file.cpp> -DNAME=<namespace::function> -P EmbedText.cmake
#
# Writes a source file whose function NAME returns the bytes of IN as a
# std::string_view, so a copy of a resource is built into the program.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX MATCH "^(.*)::([^:]+)$" matched "${NAME}")
set(space "${CMAKE_MATCH_1}")
set(function "${CMAKE_MATCH_2}")
file(WRITE "${OUT}.new"
  "// Made by cmake/EmbedText.cmake from ${IN}; not to be edited.\n"
  "#include <string_view>\n\n"
  "namespace ${space} {\n\n"
  "std::string_view ${function}() {\n"
  "  static constexpr char bytes[] = {${bytes} '\\0'};\n"
  "  return {bytes, ${size}};\n"
  "}\n\n"
  "}  // namespace ${space}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
