# Warnings for our own targets.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Collects the sources of a folder (one class per file; new files are picked up
# at the next build without touching the lists).
function(velmora_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A static library of the given sources; an interface library while a folder
# has no sources yet, so the tree always configures.
# Our libraries are linked statically into each program: their functions
# call one another directly and inline across files of a library, never
# through the symbol table (no semantic interposition).
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-semantic-interposition VELMORA_HAS_NO_INTERPOSITION)
function(velmora_library name)
  if(ARGN)
    add_library(${name} STATIC ${ARGN})
    velmora_warnings(${name})
    if(VELMORA_HAS_NO_INTERPOSITION)
      target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    endif()
    set(kind PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(kind INTERFACE PARENT_SCOPE)
  endif()
endfunction()
