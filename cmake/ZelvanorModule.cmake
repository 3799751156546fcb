# zelvanor_module(<target> [DIR <dir>] [ROOMS <subfolders...>] [DEPS <libs...>] [TEST_DEPS <libs...>])
#
# One library per folder: every .cpp directly in the folder is a source, every
# .cpp in <folder>/tests/ goes into one GoogleTest executable, <target>_tests.
# A folder split into rooms names them in ROOMS; their .cpp files join the same
# library (the rooms' tests still live in <folder>/tests/).
# Sources are globbed so that adding a file needs no edit here. The game folders
# call each other both ways (the scene root starts every manager, the managers
# reach the scene root); CMake allows such cycles between static libraries.
function(zelvanor_module target)
  cmake_parse_arguments(ARG "" "DIR" "ROOMS;DEPS;TEST_DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(room ${ARG_ROOMS})
    file(GLOB room_sources CONFIGURE_DEPENDS ${ARG_DIR}/${room}/*.cpp)
    list(APPEND sources ${room_sources})
  endforeach()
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

  file(GLOB tests CONFIGURE_DEPENDS ${ARG_DIR}/tests/*.cpp)
  if(ZELVANOR_TESTS AND tests)
    add_executable(${target}_tests ${tests})
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}_tests
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "ZELVANOR_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  endif()
endfunction()
