# zelvanor_module(<target> [DIR <dir>] [ROOMS <subfolders...>] [DEPS <libs...>] [TEST_DEPS <libs...>])
#
# One library per folder: every .cpp directly in the folder is a source, every
# .cpp in <folder>/tests/ goes into one GoogleTest executable, <target>_tests.
# A folder split into rooms names them in ROOMS; their .cpp files join the same
# library (the rooms' tests still live in <folder>/tests/).
# Sources are globbed so that adding a file needs no edit here.
#
# zelvanor_library_part(<library> <name> [DIR <dir>] [ROOMS <rooms...>] [DEPS <libs...>] [TEST_DEPS <libs...>])
#
# One folder of a library made of several folders: its .cpp files join
# <library> (defined beside the list of its folders), DEPS are added to what
# <library> links, and its tests become <name>_tests. The game folders are
# peers whose managers reach each other, so they build one library, `game`.
#
# Libraries only ever link the layers below them; tools/check-library-graph
# checks that the library graph has no cycle.
function(zelvanor_module target)
  cmake_parse_arguments(ARG "" "DIR" "ROOMS;DEPS;TEST_DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  zelvanor_folder_sources(sources ${ARG_DIR} ${ARG_ROOMS})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    # A folder whose classes are all header-only (or not written yet).
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  zelvanor_folder_tests(${target} ${ARG_DIR} ${target} ${ARG_TEST_DEPS})
endfunction()

function(zelvanor_library_part library name)
  cmake_parse_arguments(ARG "" "DIR" "ROOMS;DEPS;TEST_DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT TARGET ${library})
    message(FATAL_ERROR "${library}: a library of several folders is defined where its folders are listed "
                        "(the game library in the top-level CMakeLists.txt)")
  endif()
  zelvanor_folder_sources(sources ${ARG_DIR} ${ARG_ROOMS})
  if(sources)
    target_sources(${library} PRIVATE ${sources})
  endif()
  target_link_libraries(${library} PUBLIC ${ARG_DEPS})
  zelvanor_folder_tests(${name} ${ARG_DIR} ${library} ${ARG_TEST_DEPS})
endfunction()

# The .cpp files of <dir> and of its rooms, into <out>.
function(zelvanor_folder_sources out dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(room ${ARGN})
    file(GLOB room_sources CONFIGURE_DEPENDS ${dir}/${room}/*.cpp)
    list(APPEND sources ${room_sources})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A test program finds the repository's assets from any working folder
# (ZELVANOR_ASSETS overrides), as the benchmarks do.
function(zelvanor_test_assets target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/engine/testing/TestAssetsFolder.cpp)
  target_compile_definitions(${target} PRIVATE ZELVANOR_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets")
endfunction()

# <name>_tests from <dir>/tests/*.cpp, linked against the given libraries.
function(zelvanor_folder_tests name dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(ZELVANOR_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    zelvanor_test_assets(${name}_tests)
    target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "ZELVANOR_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  endif()
endfunction()
