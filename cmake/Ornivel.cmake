# Shared build helpers.
#
# Layers: platform < data < ui < features < app. A library's layer is the first folder of its path;
# it may link libraries of its own layer and those below, never above (checked when configuring).
# Only the layers that draw link Qt Widgets: ui, features, app, and in platform the kit, media and
# SDK folders. The others build without Widgets on their include path, so a widget header there
# fails to compile.
#
# Three precompiled headers: pch_core.h (Qt Core and Gui, JSON) for the layers that do not draw,
# pch_widgets.h (adds Qt Widgets) for those that do, pch_tests.h (adds Qt Test and GoogleTest)
# for the test programs. Each is built once and reused by every target of its kind.

set(ORNIVEL_QT_BASE_LIBS Qt6::Core Qt6::Gui Qt6::Network)
set(ORNIVEL_QT_LIBS ${ORNIVEL_QT_BASE_LIBS} Qt6::Widgets)
set(ORNIVEL_WIDGET_FOLDERS platform/kit platform/media platform/sdk)
set(ORNIVEL_LAYERS platform data ui features app)

add_library(ornivel_pch_core STATIC "${CMAKE_SOURCE_DIR}/cmake/pch.cpp")
target_link_libraries(ornivel_pch_core PUBLIC ${ORNIVEL_QT_BASE_LIBS} nlohmann_json::nlohmann_json)
target_include_directories(ornivel_pch_core PUBLIC "${CMAKE_SOURCE_DIR}")
target_precompile_headers(ornivel_pch_core PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch_core.h")

add_library(ornivel_pch_widgets STATIC "${CMAKE_SOURCE_DIR}/cmake/pch.cpp")
target_link_libraries(ornivel_pch_widgets PUBLIC ${ORNIVEL_QT_LIBS})
target_include_directories(ornivel_pch_widgets PUBLIC "${CMAKE_SOURCE_DIR}")
target_precompile_headers(ornivel_pch_widgets PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch_widgets.h")

# Batches of sources compiled as one: the headers they share (Qt's, JSON's, the layers' below) are
# read and their templates compiled once per batch instead of once per file. The libraries build in
# about half the processor time, but a change to one source recompiles its whole batch, so it is for
# whole builds (scripts/test turns it on) and off by default for editing. Batches of sixteen cost
# a tenth to a fifth less than batches of eight, and the largest still compiles in well under a
# minute, so the last of them does not hold up the build.
option(ORNIVEL_UNITY_BUILD "Compile the libraries' and test programs' sources in batches" OFF)
set(ORNIVEL_UNITY_BATCH 16 CACHE STRING "Sources per batch with ORNIVEL_UNITY_BUILD")
# GCC reads every source of a batch as a header of the batch's own file, and so warns of each class
# that holds a type of the source's unnamed namespace, which in a source alone is no fault.
if(ORNIVEL_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()
# GCC 12 reports a std::optional's unset payload as maybe uninitialised where it is only copied
# (its bug 80635); clang's exact -Wsometimes-uninitialized stays on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()

# The test programs' own code is compiled without optimisation: optimising it took about a third
# of its compile time, and what the tests exercise, the libraries, stays optimised as shipped.
set(ORNIVEL_TEST_COMPILE_OPTIONS -O0)
# GoogleTest's EXPECT and ASSERT hold an if-else of their own, which GCC takes for a dangling else
# under an if without braces, though the macros guard against just that. And GCC takes no
# precompiled header built without a macro its user defines: each test program gets its own
# QT_TESTCASE_BUILDDIR from Qt Test, so GCC reads the header's text in its place; CMake's
# -Winvalid-pch, which would say so for every batch, is left out.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ORNIVEL_TEST_COMPILE_OPTIONS -Wno-dangling-else)
  set(CMAKE_CXX_COMPILE_OPTIONS_INVALID_PCH "")
endif()

if(ORNIVEL_BUILD_TESTS)
  add_library(ornivel_pch_tests STATIC "${CMAKE_SOURCE_DIR}/cmake/pch.cpp")
  # Qt Test's headers without its target: the target defines QT_TESTCASE_BUILDDIR as each
  # consumer's own folder, and a precompiled header may not carry a different value of it.
  target_link_libraries(ornivel_pch_tests PUBLIC ${ORNIVEL_QT_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(ornivel_pch_tests PUBLIC "${CMAKE_SOURCE_DIR}"
                             $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(ornivel_pch_tests PRIVATE QT_TESTLIB_LIB)
  target_compile_options(ornivel_pch_tests PRIVATE ${ORNIVEL_TEST_COMPILE_OPTIONS})
  target_precompile_headers(ornivel_pch_tests PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch_tests.h")
endif()

# moc through a wrapper that gives it only the project's and Qt's include folders
# (cmake/moc-own-includes.in): the same output in half the time. Set on every target with AUTOMOC
# once all are read, and AUTOMOC turned off where nothing needs it.
get_target_property(ORNIVEL_QT_MOC Qt6::moc LOCATION)
set(ORNIVEL_SOURCE_ROOT "${CMAKE_SOURCE_DIR}")
set(ORNIVEL_BINARY_ROOT "${CMAKE_BINARY_DIR}")
set(ORNIVEL_MOC "${ORNIVEL_QT_MOC}")
set(ORNIVEL_QT_HEADERS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}")
set(ORNIVEL_QT_ARCHDATA "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_ARCHDATA}")
configure_file("${CMAKE_SOURCE_DIR}/cmake/moc-own-includes.in" "${CMAKE_BINARY_DIR}/moc-own-includes" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Whether a target has anything for moc: a source, or the header beside a source that AUTOMOC
# would read, with one of Qt's meta-object macros. A source that cannot be read (generated) counts
# as having one.
function(_ornivel_needs_moc target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(needs OFF)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      set(needs ON)
      break()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" OUTPUT_VARIABLE path)
    set(candidates "${path}")
    if(path MATCHES "\\.(cpp|cc|cxx)$")
      cmake_path(REPLACE_EXTENSION path LAST_ONLY ".h" OUTPUT_VARIABLE header)
      list(APPEND candidates "${header}")
    endif()
    foreach(file IN LISTS candidates)
      if(NOT EXISTS "${file}")
        if(file STREQUAL path)
          set(needs ON)
        endif()
        continue()
      endif()
      if(file MATCHES "\\.(h|hpp|cpp|cc|cxx)$")
        file(STRINGS "${file}" meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA")
        if(meta)
          set(needs ON)
          break()
        endif()
      endif()
    endforeach()
    if(needs)
      break()
    endif()
  endforeach()
  set(${out} ${needs} PARENT_SCOPE)
endfunction()

# With ORNIVEL_WERROR, a warning in what moc or rcc wrote is not an error: that code is Qt's.
function(_ornivel_generated_code_warns target)
  if(NOT ORNIVEL_WERROR)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources EXCLUDE REGEX "\\.qrc$")
  if(NOT sources)
    target_compile_options(${target} PRIVATE -Wno-error)
    return()
  endif()
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    get_target_property(dir ${target} BINARY_DIR)
    set_source_files_properties("${dir}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS -Wno-error)
  endif()
endfunction()

# Every target with AUTOMOC: off where nothing asks for moc (its scan and its empty moc unit cost a
# second a target), else through the wrapper.
function(_ornivel_use_moc_wrapper directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      _ornivel_needs_moc(${target} needs)
      if(needs)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${CMAKE_BINARY_DIR}/moc-own-includes")
      else()
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      endif()
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      _ornivel_generated_code_warns(${target})
    endif()
  endforeach()
  get_property(children DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _ornivel_use_moc_wrapper("${child}")
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ornivel_use_moc_wrapper "${CMAKE_SOURCE_DIR}")

# ornivel_use_pch(<target> [WIDGETS|TESTS])
function(ornivel_use_pch target)
  if("TESTS" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM ornivel_pch_tests)
    target_compile_options(${target} PRIVATE ${ORNIVEL_TEST_COMPILE_OPTIONS})
  elseif("WIDGETS" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM ornivel_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM ornivel_pch_core)
  endif()
endfunction()

# The layer of the current source folder ("" outside the layers, as in tools/) and whether it draws.
function(_ornivel_folder_kind out_layer out_widgets)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX MATCH "^[^/]+" top "${rel}")
  set(layer "")
  if(top IN_LIST ORNIVEL_LAYERS)
    set(layer "${top}")
  endif()
  set(widgets OFF)
  if(layer MATCHES "^(ui|features|app)$")
    set(widgets ON)
  endif()
  foreach(folder IN LISTS ORNIVEL_WIDGET_FOLDERS)
    if(rel STREQUAL folder OR rel MATCHES "^${folder}/")
      set(widgets ON)
    endif()
  endforeach()
  set(${out_layer} "${layer}" PARENT_SCOPE)
  set(${out_widgets} ${widgets} PARENT_SCOPE)
endfunction()

# With ORNIVEL_UNITY_BUILD, the target's sources compile in batches; the files named after it
# (ALONE) each compile by themselves.
function(_ornivel_batch target)
  if(ORNIVEL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORNIVEL_UNITY_BATCH})
    if(ARGN)
      set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endif()
endfunction()

# ornivel_library(<name> SOURCES <files...> [DEPS <targets...>] [ALONE <files...>])
# A static library for one subsystem folder; includes are rooted at the repository. With
# ORNIVEL_UNITY_BUILD its sources compile in batches; ALONE names sources that cannot share a
# batch (a file-local name that another source of the library also defines).
function(ornivel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ALONE" ${ARGN})
  _ornivel_folder_kind(layer widgets)
  add_library(${name} STATIC ${ARG_SOURCES})
  _ornivel_batch(${name} ${ARG_ALONE})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  if(widgets)
    target_link_libraries(${name} PUBLIC ${ORNIVEL_QT_LIBS} ${ARG_DEPS})
    ornivel_use_pch(${name} WIDGETS)
  else()
    target_link_libraries(${name} PUBLIC ${ORNIVEL_QT_BASE_LIBS} ${ARG_DEPS})
    ornivel_use_pch(${name})
  endif()
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES ORNIVEL_LAYER "${layer}" ORNIVEL_WIDGETS ${widgets} ORNIVEL_FOLDER "${folder}")
  set_property(GLOBAL APPEND PROPERTY ORNIVEL_LIBRARIES ${name})
endfunction()

# Inside features/: "block" for features/blocks/..., "road <name>" for features/roads/<name>/..., else "".
function(_ornivel_feature_part out folder)
  if(folder MATCHES "^features/blocks(/|$)")
    set(${out} "block" PARENT_SCOPE)
  elseif(folder MATCHES "^features/roads/([^/]+)")
    set(${out} "road ${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Runs once every folder is read: no library links a library of a higher layer, no library
# without Widgets links one with them, no shared block links a road and no road another road, and
# no folder of the kit links one that does not stand below it in the kit's order.
function(_ornivel_check_layers)
  get_property(libraries GLOBAL PROPERTY ORNIVEL_LIBRARIES)
  get_property(kit_folders GLOBAL PROPERTY ORNIVEL_KIT_FOLDERS)
  set(faults "")
  foreach(lib IN LISTS libraries)
    get_target_property(layer ${lib} ORNIVEL_LAYER)
    get_target_property(widgets ${lib} ORNIVEL_WIDGETS)
    list(FIND ORNIVEL_LAYERS "${layer}" rank)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(NOT TARGET ${dep} OR dep MATCHES "::")
        continue()
      endif()
      get_target_property(dep_layer ${dep} ORNIVEL_LAYER)
      if(NOT dep_layer)
        continue()
      endif()
      get_target_property(dep_widgets ${dep} ORNIVEL_WIDGETS)
      list(FIND ORNIVEL_LAYERS "${dep_layer}" dep_rank)
      if(rank GREATER_EQUAL 0 AND dep_rank GREATER rank)
        list(APPEND faults "${lib} (${layer}) links ${dep} (${dep_layer}), a higher layer")
      endif()
      if(NOT widgets AND dep_widgets)
        list(APPEND faults "${lib} builds without Widgets but links ${dep}, which draws")
      endif()
      get_target_property(folder ${lib} ORNIVEL_FOLDER)
      get_target_property(dep_folder ${dep} ORNIVEL_FOLDER)
      _ornivel_feature_part(part "${folder}")
      _ornivel_feature_part(dep_part "${dep_folder}")
      if(part STREQUAL "block" AND dep_part MATCHES "^road")
        list(APPEND faults "${lib} is a shared block but links ${dep}, a road")
      elseif(part MATCHES "^road" AND dep_part MATCHES "^road" AND NOT part STREQUAL dep_part)
        list(APPEND faults "${lib} (${part}) links ${dep} (${dep_part}): a road links no other road")
      endif()
      # Inside the kit, a folder links only the folders before it in the kit's order.
      if(folder MATCHES "^platform/kit/([a-z]+)$")
        list(FIND kit_folders "${CMAKE_MATCH_1}" kit_rank)
        if(dep_folder MATCHES "^platform/kit/([a-z]+)$")
          list(FIND kit_folders "${CMAKE_MATCH_1}" dep_kit_rank)
          if(kit_rank LESS 0 OR dep_kit_rank LESS 0 OR dep_kit_rank GREATER_EQUAL kit_rank)
            list(APPEND faults "${lib} (${folder}) links ${dep} (${dep_folder}), which does not stand below it in the kit's order")
          endif()
        endif()
      endif()
    endforeach()
    if(NOT widgets AND "Qt6::Widgets" IN_LIST deps)
      list(APPEND faults "${lib} is in a layer that does not draw but links Qt6::Widgets")
    endif()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(${ORNIVEL_LAYER_FAULT} "Layer order broken:\n  ${text}")
  endif()
endfunction()
set(ORNIVEL_LAYER_FAULT FATAL_ERROR)
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ornivel_check_layers)

# ornivel_test(<name> SOURCES <files...> [DEPS <targets...>] [ALONE <files...>] [TIMEOUT <seconds>]
#              [CHILDREN <tests...>])
# A GoogleTest executable registered with CTest; each test runs headless (the test main sets
# QT_QPA_PLATFORM and ORNIVEL_TESTING itself). Screenshots of every program go under one root,
# build/screenshots/<program>. ENVIRONMENT holds one entry only: test discovery splits a list of them.
# With ORNIVEL_UNITY_BUILD the sources compile in batches as the libraries' do: a program's files
# share their fixture headers, which cost more to read than most tests do to compile; ALONE names a
# source whose file-local names clash with another's.
# TIMEOUT is each test's limit in seconds (300 unless given), set above its time under the sanitizers.
# CHILDREN names tests (Suite.Name, or a GoogleTest pattern) that only a child process started by
# another test of the program runs: they are left out of CTest's list, where they would only skip.
function(ornivel_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;ALONE;CHILDREN" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(filter "")
  if(ARG_CHILDREN)
    list(JOIN ARG_CHILDREN ":" children)
    set(filter TEST_FILTER "-${children}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ORNIVEL_QT_LIBS} Qt6::Test ornivel_testsupport
                        GTest::gtest GTest::gmock ${ARG_DEPS})
  ornivel_use_pch(${name} TESTS)
  _ornivel_batch(${name} ${ARG_ALONE})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    ${filter}
    PROPERTIES ENVIRONMENT "ORNIVEL_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots"
               TIMEOUT ${ARG_TIMEOUT})
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, in name order ("support" first, since
# the other test folders link it).
function(ornivel_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  if("support" IN_LIST children)
    list(REMOVE_ITEM children support)
    list(PREPEND children support)
  endif()
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
