# Writes the SVG files of a folder into one C++ source as texts:
#   cmake -DSOURCE_DIR=<folder> -DOUTPUT=<file.cpp> -DHEADER=<include> -DNAMESPACE=<ns> -P EmbedSvg.cmake
# Each file <Name>.svg becomes `extern const char Name[]` in the namespace,
# declared by the header.
file(GLOB files ${SOURCE_DIR}/*.svg)
list(SORT files)
set(text "// Made from the SVG files in ${SOURCE_DIR} at build time.\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n")
foreach(file ${files})
  get_filename_component(name ${file} NAME_WE)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${file}: the name must be a C++ identifier")
  endif()
  file(READ ${file} svg)
  string(FIND "${svg}" ")svg\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the text's closing delimiter")
  endif()
  string(APPEND text "\nextern const char ${name}[] = R\"svg(${svg})svg\";\n")
endforeach()
string(APPEND text "\n} // namespace ${NAMESPACE}\n")
file(WRITE ${OUTPUT} "${text}")
