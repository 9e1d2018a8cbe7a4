# Where the modules the program loads on demand lie in the build folder, and how the programs
# there find them. The installed program knows only the install's module folder, relative to its
# own (ORNIVEL_INSTALLED_MODULE_DIR): no path of the build folder is built into it. In the build
# folder the modules lie at that same place relative to the program, so that it runs from there
# as it does installed. The other programs of the build folder (tests, benchmarks), which lie
# elsewhere, have a source added that names the folder; the target marked ORNIVEL_INSTALLED
# (cmake/Install.cmake) is left without it.
include_guard(DIRECTORY)

get_filename_component(ORNIVEL_BUILD_MODULE_DIR "${CMAKE_BINARY_DIR}/app/${ORNIVEL_INSTALLED_MODULE_DIR}" ABSOLUTE)
set(ORNIVEL_BUILD_TREE_MODULES "${CMAKE_BINARY_DIR}/generated/ModuleLibraryBuildTree.cpp")
configure_file("${CMAKE_SOURCE_DIR}/platform/core/ModuleLibrary.buildtree.cpp.in" "${ORNIVEL_BUILD_TREE_MODULES}" @ONLY)

# ornivel_build_tree_modules(<library> <module>): <module> is built into the build folder's
# module folder, and every program of the build folder that links <library>, but the installed
# one, looks there too.
function(ornivel_build_tree_modules library module)
  set_target_properties(${module} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ORNIVEL_BUILD_MODULE_DIR}" CXX_VISIBILITY_PRESET hidden)
  target_compile_definitions(${library} PRIVATE ORNIVEL_INSTALLED_MODULE_DIR="${ORNIVEL_INSTALLED_MODULE_DIR}")
  target_sources(${library} INTERFACE
    "$<$<AND:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>,$<NOT:$<BOOL:$<TARGET_PROPERTY:ORNIVEL_INSTALLED>>>>:${ORNIVEL_BUILD_TREE_MODULES}>")
endfunction()

# ornivel_loaded_module(<module> FOR <library> SOURCES <files...> LINKS <libraries...>)
# A module that <library> loads when it is first needed (platform/core/ModuleLibrary.h), so that
# the outside libraries it LINKS come with it and not with the program.
function(ornivel_loaded_module module)
  cmake_parse_arguments(ARG "" "FOR" "SOURCES;LINKS" ${ARGN})
  add_library(${module} MODULE ${ARG_SOURCES})
  target_include_directories(${module} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${module} PRIVATE ${ARG_LINKS})
  ornivel_build_tree_modules(${ARG_FOR} ${module})
  # Whatever links the library has the module built too.
  add_dependencies(${ARG_FOR} ${module})
endfunction()
