# Configures the program alone, as a packager does: no tests, benchmarks or stand-in, the compiler
# CMake finds by itself, and the packager's own flags, launcher and linker. Run with
#   cmake -DSOURCE_DIR=<source> -DWORK_DIR=<empty folder> -P ConfigureAlone.cmake
# It fails when configuring asks for a library only the tests, the benchmarks or the stand-in use,
# or when one of the packager's choices is not kept.
foreach(variable SOURCE_DIR WORK_DIR)
  if(NOT ${variable})
    message(FATAL_ERROR "ConfigureAlone.cmake needs -D${variable}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/probe")
unset(ENV{CXX})
unset(ENV{CXXFLAGS})

# The compiler CMake finds for any project.
file(WRITE "${WORK_DIR}/probe/CMakeLists.txt"
     "cmake_minimum_required(VERSION 3.25)\nproject(probe CXX)\n"
     "file(WRITE \"\${CMAKE_BINARY_DIR}/compiler.txt\" \"\${CMAKE_CXX_COMPILER}\")\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/probe" -B "${WORK_DIR}/probe/build" -G Ninja
                RESULT_VARIABLE probed OUTPUT_QUIET ERROR_VARIABLE probe_errors)
if(NOT probed EQUAL 0)
  message(FATAL_ERROR "A bare project does not configure:\n${probe_errors}")
endif()
file(READ "${WORK_DIR}/probe/build/compiler.txt" found_compiler)

# What only the tests, the benchmarks and the stand-in use cannot be found here.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}/build" -G Ninja
          -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DORNIVEL_BUILD_TESTS=OFF -DORNIVEL_BUILD_BENCH=OFF -DORNIVEL_BUILD_STANDIN=OFF
          "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG -DPACKAGERS_OWN_FLAGS"
          -DCMAKE_CXX_COMPILER_LAUNCHER= -DORNIVEL_FAST_LINKER=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "The program alone does not configure:\n${output}\n${errors}")
endif()

set(faults "")
if(EXISTS "${WORK_DIR}/build/CMakeFiles/${CMAKE_VERSION}/CMakeCXXCompiler.cmake")
  include("${WORK_DIR}/build/CMakeFiles/${CMAKE_VERSION}/CMakeCXXCompiler.cmake")
endif()
if(NOT CMAKE_CXX_COMPILER STREQUAL found_compiler)
  list(APPEND faults "compiles with ${CMAKE_CXX_COMPILER}, where CMake finds ${found_compiler}")
endif()
if(output MATCHES "cpp-httplib")
  list(APPEND faults "looks for cpp-httplib, which only the stand-in and the tests use")
endif()
file(READ "${WORK_DIR}/build/build.ninja" ninja)
if(NOT ninja MATCHES "-DPACKAGERS_OWN_FLAGS" OR ninja MATCHES " -g1 ")
  list(APPEND faults "the packager's CMAKE_CXX_FLAGS_RELWITHDEBINFO is not what compiles")
endif()
if(ninja MATCHES "ccache")
  list(APPEND faults "compiles through ccache although the launcher was set empty")
endif()
if(ninja MATCHES "-fuse-ld=")
  list(APPEND faults "chooses the linker although ORNIVEL_FAST_LINKER is OFF")
endif()
if(NOT ninja MATCHES "build app/ornivel:")
  list(APPEND faults "builds no program")
endif()
foreach(target ornivel-standin test_install bench_)
  if(ninja MATCHES "build [^\n]*/${target}")
    list(APPEND faults "builds ${target}, which was turned off")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Configured alone, the program:\n  ${text}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "The program configures alone with ${found_compiler} and the packager's choices")
