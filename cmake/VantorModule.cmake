# vantor_module(<name> DIR <folder> [DEPS <targets>...] [LIBS <libs>...] [TEST_DEPS <targets>...])
#
# A module is the static library `vantor_<name>` made of every .cpp directly in <folder>
# (sub-folders are modules of their own). Its tests are every .cpp in tests/<folder>, built
# into one test program `test_<name>` that runs through CTest; TEST_DEPS are further modules that
# program alone links (a higher module whose real component the tests use).
function(vantor_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;LIBS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.h)
  set(lib vantor_${name})
  if(srcs)
    add_library(${lib} STATIC ${srcs} ${hdrs})
    target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${lib} PUBLIC ${M_DEPS} ${M_LIBS})
  else()
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${lib} INTERFACE ${M_DEPS} ${M_LIBS})
  endif()
  if(VANTOR_TESTS)
    file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${M_DIR}/*.cpp)
    if(tsrcs)
      add_executable(test_${name} ${tsrcs})
      target_link_libraries(test_${name} PRIVATE ${lib} ${M_TEST_DEPS} vantor_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(test_${name} PRIVATE VANTOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
      gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "VANTOR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
  endif()
endfunction()
