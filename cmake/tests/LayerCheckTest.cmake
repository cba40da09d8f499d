# Runs the layer check over small trees: one that keeps the layers, and one per
# fault the check must report.
#   cmake -DSOURCE=<source folder> -DWORK=<scratch folder> -P LayerCheckTest.cmake

cmake_minimum_required(VERSION 3.25)

include(${SOURCE}/cmake/ModuleMap.cmake)

# A tree of four modules: base <- model <- view, and model <- sideline; the
# test programs link testkit (which uses base), those of the modules that reach
# view also viewkit.
function(make_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/base/Base.h "#pragma once\n")
  file(WRITE ${root}/base/Base.cpp "#include \"base/Base.h\"\n#include <QString>\n#include <vector>\n")
  file(WRITE ${root}/lib/model/Model.h "#pragma once\n#include \"base/Base.h\"\n")
  file(WRITE ${root}/lib/model/Model.cpp "#include \"lib/model/Model.h\"\n#include \"Model.h\"\n")
  file(WRITE ${root}/lib/model/tests/ModelTest.cpp "#include \"lib/model/Model.h\"\n#include \"testkit/Kit.h\"\n#include \"ModelTest.moc\"\n")
  file(WRITE ${root}/view/View.cpp "#include \"lib/model/Model.h\"\n  #  include <base/Base.h>\n")
  file(WRITE ${root}/sideline/Side.cpp "#include \"lib/model/Model.h\"\n")
  file(WRITE ${root}/testkit/Kit.h "#pragma once\n#include \"base/Base.h\"\n")
  file(WRITE ${root}/view/View.h "#pragma once\n")
  file(WRITE ${root}/viewkit/ViewKit.h "#pragma once\n#include \"view/View.h\"\n#include \"testkit/Kit.h\"\n")
  file(WRITE ${root}/view/tests/ViewTest.cpp "#include \"viewkit/ViewKit.h\"\n")
  file(WRITE ${root}/app/main.cpp "#include \"view/View.h\"\n")
  set_property(GLOBAL PROPERTY ORVANE_MAP_MODULES "")
  orvane_record_module(base base)
  orvane_record_module(model lib/model DEPS base)
  orvane_record_module(view view DEPS model)
  orvane_record_module(sideline sideline DEPS model)
  orvane_record_module(testkit testkit DEPS base)
  orvane_record_module(viewkit viewkit DEPS view testkit)
  orvane_write_module_map(${root}/modules.map TESTS testkit viewkit:view)
endfunction()

# Case: name, file to add (relative), its text, expected outcome ("pass" or a
# text the failure must show).
set(cases
  "layers held|base/Extra.h|#pragma once|pass"
  "upward include|base/Up.cpp|#include \"lib/model/Model.h\"|base/Up.cpp: upward include of \"lib/model/Model.h\": model depends on base"
  "upward include from a test|lib/model/tests/UpTest.cpp|#include \"view/View.cpp\"|lib/model/tests/UpTest.cpp: upward include of \"view/View.cpp\": view depends on model"
  "sideways include|sideline/Over.cpp|#include \"view/View.cpp\"|sideline/Over.cpp: includes \"view/View.cpp\" of view, which sideline does not depend on"
  "test helpers outside tests|lib/model/Helper.cpp|#include \"testkit/Kit.h\"|lib/model/Helper.cpp: includes \"testkit/Kit.h\" of testkit, which model does not depend on"
  "test kit of a higher module|lib/model/tests/KitTest.cpp|#include \"viewkit/ViewKit.h\"|lib/model/tests/KitTest.cpp: upward include of \"viewkit/ViewKit.h\": viewkit depends on model"
  "dependency nothing includes|sideline/Side.cpp|#include <vector>|sideline declares model in its DEPS, which none of its files includes"
  "folder of no module|view/Top.cpp|#include \"app/main.cpp\"|view/Top.cpp: includes \"app/main.cpp\", which belongs to no module"
)

set(failures 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 text)
  list(GET parts 3 expected)
  set(root ${WORK}/tree)
  make_tree(${root})
  file(WRITE ${root}/${file} "${text}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DMAP=${root}/modules.map -P ${SOURCE}/cmake/LayerCheck.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "pass")
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${name}: the check failed on a tree that keeps the layers:\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${out}" "${expected}" at)
    string(FIND "${out}" "1 fault(s) break the layers" one)
    if(rc EQUAL 0 OR at EQUAL -1 OR one EQUAL -1)
      message(SEND_ERROR "${name}: expected the one fault\n  ${expected}\ngot (exit ${rc}):\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK}/tree)
if(failures)
  message(FATAL_ERROR "${failures} case(s) of the layer check failed")
endif()
