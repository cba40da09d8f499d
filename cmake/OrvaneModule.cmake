# One static library per folder of the layout, with its tests in <folder>/tests.
include(${CMAKE_CURRENT_LIST_DIR}/ModuleMap.cmake)

# Every source of a test program and of a test kit sees the one PrintTo of Qt
# texts: GoogleTest's printer of a type is made once per program, by whichever
# source the linker keeps, so a source that printed a QString without it would
# print every QString of the program as raw characters.
function(orvane_readable_qt_texts target)
  target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrint.h)
endfunction()
set(ORVANE_MODULES "" CACHE INTERNAL "")

# orvane_module(<name> <folder> [DEPS <modules>...] [LINK <libraries>...]
#               [LINK_PRIVATE <libraries>...] [TESTKIT [FOR <module>]])
# DEPS are the modules this one may use (checked by the layer test); LINK the
# libraries its headers need besides Qt Core, LINK_PRIVATE those only its
# sources need. A TESTKIT is test support: never linked into the program, but
# into the test programs of every module (FOR: of every module that reaches
# <module>).
function(orvane_module name dir)
  cmake_parse_arguments(M "TESTKIT" "FOR" "DEPS;LINK;LINK_PRIVATE" ${ARGN})
  orvane_record_module(${name} ${dir} DEPS ${M_DEPS})
  if(M_TESTKIT)
    set_property(GLOBAL APPEND PROPERTY ORVANE_TESTKITS ${name})
    set_property(GLOBAL PROPERTY ORVANE_TESTKIT_FOR_${name} "${M_FOR}")
  endif()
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
  if(M_TESTKIT)
    # A kit finds the source tree (resources, test data) wherever a test program runs.
    target_compile_definitions(orvane_${name} PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    orvane_readable_qt_texts(orvane_${name})
  endif()
  set(ORVANE_MODULES ${ORVANE_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# Links every module library but the test kits into a target (the program, a
# benchmark, a tool).
function(orvane_link_all target)
  get_property(kits GLOBAL PROPERTY ORVANE_TESTKITS)
  set(libs "")
  foreach(m IN LISTS ORVANE_MODULES)
    if(NOT m IN_LIST kits)
      list(APPEND libs orvane_${m})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE orvane_deps)
  if(libs)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs}>")
  endif()
endfunction()

# The modules a module reaches through its DEPS, itself included.
function(orvane_reach name out)
  set(reach ${name})
  get_property(todo GLOBAL PROPERTY ORVANE_MAP_DEPS_${name})
  while(todo)
    list(POP_FRONT todo d)
    if(NOT d IN_LIST reach)
      list(APPEND reach ${d})
      get_property(more GLOBAL PROPERTY ORVANE_MAP_DEPS_${d})
      list(APPEND todo ${more})
    endif()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# <folder>/tests/*.cpp of each module become one test program, run by CTest;
# the layer check and its own test run beside them.
function(orvane_add_module_tests)
  get_property(kits GLOBAL PROPERTY ORVANE_TESTKITS)
  set(map_kits "")
  foreach(k IN LISTS kits)
    get_property(for GLOBAL PROPERTY ORVANE_TESTKIT_FOR_${k})
    list(APPEND map_kits "${k}:${for}")
  endforeach()
  foreach(m IN LISTS ORVANE_MODULES)
    set(dir ${ORVANE_DIR_${m}})
    file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/tests/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/tests/*.h)
    if(NOT tsrcs OR m IN_LIST kits)
      continue()
    endif()
    orvane_reach(${m} reach)
    set(linked "")
    foreach(k IN LISTS kits)
      get_property(for GLOBAL PROPERTY ORVANE_TESTKIT_FOR_${k})
      if(NOT for OR for IN_LIST reach)
        list(APPEND linked orvane_${k})
      endif()
    endforeach()
    add_executable(${m}_tests ${tsrcs})
    target_link_libraries(${m}_tests PRIVATE orvane_${m} ${linked} Qt6::PrintSupport GTest::gtest GTest::gmock)
    target_compile_definitions(${m}_tests PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    orvane_readable_qt_texts(${m}_tests)
    add_test(NAME ${m} COMMAND ${m}_tests)
    set_tests_properties(${m} PROPERTIES TIMEOUT 900
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;ORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endforeach()

  set(map ${CMAKE_BINARY_DIR}/modules.map)
  orvane_write_module_map(${map} TESTS ${map_kits})
  add_test(NAME layer_check COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DMAP=${map}
           -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
  add_test(NAME layer_check_test COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}
           -DWORK=${CMAKE_BINARY_DIR}/layer_check_test -P ${CMAKE_SOURCE_DIR}/cmake/tests/LayerCheckTest.cmake)
endfunction()
