# The modules' folders and declared dependencies, written to a file the layer
# check reads (cmake/LayerCheck.cmake). Works in script mode too, so the check's
# own test builds its map the same way.

# orvane_record_module(<name> <folder> [DEPS <modules>...])
function(orvane_record_module name dir)
  cmake_parse_arguments(R "" "" "DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ORVANE_MAP_MODULES ${name})
  set_property(GLOBAL PROPERTY ORVANE_MAP_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY ORVANE_MAP_DEPS_${name} ${R_DEPS})
endfunction()

# One line "module <name> <folder> <dependencies...>" per module, and one line
# "tests <kit>[:<module>]..." naming the test kits the test programs link
# besides their module: every test program a kit alone, those of the modules
# that reach <module> a kit with one.
function(orvane_write_module_map file)
  cmake_parse_arguments(W "" "" "TESTS" ${ARGN})
  get_property(modules GLOBAL PROPERTY ORVANE_MAP_MODULES)
  set(text "")
  foreach(m IN LISTS modules)
    get_property(dir GLOBAL PROPERTY ORVANE_MAP_DIR_${m})
    get_property(deps GLOBAL PROPERTY ORVANE_MAP_DEPS_${m})
    string(JOIN " " line module ${m} ${dir} ${deps})
    string(APPEND text "${line}\n")
  endforeach()
  string(JOIN " " line tests ${W_TESTS})
  string(APPEND text "${line}\n")
  file(WRITE ${file} "${text}")
endfunction()
