# The build for the browser with Emscripten: the page in the build folder's top (index.html,
# flonk.js, flonk.wasm) and the test suites as wasm run under node.
set(FLONK_GAME OFF CACHE BOOL "" FORCE)
set(FLONK_BENCH OFF CACHE BOOL "" FORCE)
# Without these at compile and link time a throw ends the program without a word.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emcmake's own node command line has a flag that node 20 refuses; and node 20's fetch cannot
# load a wasm file by path, which keeps the loader from reading it from the disk instead.
find_program(FLONK_NODE_PROGRAM NAMES node nodejs REQUIRED)
set(FLONK_NODE ${FLONK_NODE_PROGRAM} --no-experimental-fetch)

# The suites that reach what the browser's C++ library lacks, and the page's key mapping.
set(FLONK_WEB_SUITES screen pictures game web_keys)

if(FLONK_TESTS)
  # Debian ships googletest as sources; built here without threads, which wasm lacks.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The page: the program, its script and the page around them.
function(flonk_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME flonk
                                             RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # Asyncify lets a wait return to the browser and come back where it was.
  target_link_options(${target} PRIVATE -sASYNCIFY -sENVIRONMENT=web -sTOTAL_STACK=1MB -sINITIAL_MEMORY=4MB
                      -sALLOW_MEMORY_GROWTH -sFILESYSTEM=0)
  configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endfunction()
