# Shared build helpers. Every library and test links the same Qt modules and reuses one
# precompiled header, so Qt's headers are parsed once per build rather than once per file.

set(ORNIVEL_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)

add_library(ornivel_pch STATIC "${CMAKE_SOURCE_DIR}/cmake/pch.cpp")
target_link_libraries(ornivel_pch PUBLIC ${ORNIVEL_QT_LIBS})
target_include_directories(ornivel_pch PUBLIC "${CMAKE_SOURCE_DIR}")
target_precompile_headers(ornivel_pch PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch.h")

function(ornivel_use_pch target)
  target_precompile_headers(${target} REUSE_FROM ornivel_pch)
endfunction()

# ornivel_library(<name> SOURCES <files...> [DEPS <targets...>])
# A static library for one subsystem folder; includes are rooted at the repository.
function(ornivel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ORNIVEL_QT_LIBS} ${ARG_DEPS})
  ornivel_use_pch(${name})
endfunction()

# ornivel_test(<name> SOURCES <files...> [DEPS <targets...>])
# A GoogleTest executable registered with CTest; each test runs headless.
function(ornivel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ORNIVEL_QT_LIBS} Qt6::Test ornivel_testsupport
                        GTest::gtest GTest::gmock ${ARG_DEPS})
  ornivel_use_pch(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORNIVEL_TESTING=1;ORNIVEL_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots"
               TIMEOUT 300)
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
