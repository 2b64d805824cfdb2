# Writes a C++ source that holds a text file as a std::string_view constant.
#   cmake -DIN=file -DOUT=file.cpp -DVAR=name -P embed_text.cmake
file(READ "${IN}" text)
string(FIND "${text}" ")orvtext\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN}: holds the raw-string delimiter )orvtext\"")
endif()
get_filename_component(shown "${IN}" NAME)
file(WRITE "${OUT}.tmp"
  "// Generated from ${shown} at build time.\n"
  "#include <string_view>\n"
  "extern const std::string_view ${VAR};\n"
  "const std::string_view ${VAR} = R\"orvtext(${text})orvtext\";\n")
file(RENAME "${OUT}.tmp" "${OUT}")
