# embed_resources(<target> <namespace> FILES <file>...)
# Turns each file into a byte array compiled into <target>, reachable as
# <namespace>::<name> where <name> is the file name with non-identifier
# characters replaced by '_' (e.g. palette.bmp -> palette_bmp).
function(embed_resources target ns)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(header "${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}_resources.h")
  set(decls "")
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(abs "${file}" ABSOLUTE)
    get_filename_component(name "${file}" NAME)
    string(MAKE_C_IDENTIFIER "${name}" id)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${id}.cpp")
    add_custom_command(
      OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DID=${id} -DNS=${ns}
              -P "${PROJECT_SOURCE_DIR}/cmake/EmbedOne.cmake"
      DEPENDS "${abs}" "${PROJECT_SOURCE_DIR}/cmake/EmbedOne.cmake"
      VERBATIM)
    target_sources(${target} PRIVATE "${out}")
    string(APPEND decls "extern const std::span<const unsigned char> ${id};\n")
  endforeach()
  file(WRITE "${header}.in"
    "#pragma once\n#include <span>\nnamespace ${ns} {\n${decls}}\n")
  configure_file("${header}.in" "${header}" COPYONLY)
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_BINARY_DIR}/embedded")
endfunction()
