# One static library per folder of the layout, with its tests in <folder>/tests.
include(${CMAKE_CURRENT_LIST_DIR}/ModuleMap.cmake)
set(ORVANE_MODULES "" CACHE INTERNAL "")

# orvane_module(<name> <folder> [DEPS <modules>...] [LINK <libraries>...]
#               [LINK_PRIVATE <libraries>...])
# DEPS are the modules this one may use (checked by the layer test); LINK the
# libraries its headers need besides Qt Core, LINK_PRIVATE those only its
# sources need.
function(orvane_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;LINK;LINK_PRIVATE" ${ARGN})
  orvane_record_module(${name} ${dir} DEPS ${M_DEPS})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/tests/")
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.(cpp|c)$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  set(ORVANE_DIR_${name} ${dir} CACHE INTERNAL "")
  if(NOT has_cpp)
    return()
  endif()
  add_library(orvane_${name} STATIC ${srcs})
  target_link_libraries(orvane_${name} PUBLIC orvane_deps ${M_LINK})
  if(M_LINK_PRIVATE)
    target_link_libraries(orvane_${name} PRIVATE ${M_LINK_PRIVATE})
  endif()
  foreach(d IN LISTS M_DEPS)
    if(TARGET orvane_${d})
      target_link_libraries(orvane_${name} PUBLIC orvane_${d})
    endif()
  endforeach()
  set(ORVANE_MODULES ${ORVANE_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# Links every module library into a target (the program, a benchmark, a tool).
function(orvane_link_all target)
  set(libs "")
  foreach(m IN LISTS ORVANE_MODULES)
    if(NOT m STREQUAL "testsupport")
      list(APPEND libs orvane_${m})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE orvane_deps)
  if(libs)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs}>")
  endif()
endfunction()

# <folder>/tests/*.cpp of each module become one test program, run by CTest;
# the layer check and its own test run beside them.
function(orvane_add_module_tests)
  foreach(m IN LISTS ORVANE_MODULES)
    set(dir ${ORVANE_DIR_${m}})
    file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/tests/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/tests/*.h)
    if(NOT tsrcs OR m STREQUAL "testsupport")
      continue()
    endif()
    add_executable(${m}_tests ${tsrcs})
    target_link_libraries(${m}_tests PRIVATE orvane_${m} orvane_testsupport Qt6::PrintSupport GTest::gtest GTest::gmock)
    target_compile_definitions(${m}_tests PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_test(NAME ${m} COMMAND ${m}_tests)
    set_tests_properties(${m} PROPERTIES TIMEOUT 900
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;ORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endforeach()

  set(map ${CMAKE_BINARY_DIR}/modules.map)
  orvane_write_module_map(${map} TESTS testsupport)
  add_test(NAME layer_check COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DMAP=${map}
           -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
  add_test(NAME layer_check_test COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}
           -DWORK=${CMAKE_BINARY_DIR}/layer_check_test -P ${CMAKE_SOURCE_DIR}/cmake/tests/LayerCheckTest.cmake)
endfunction()
