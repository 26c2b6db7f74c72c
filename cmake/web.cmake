# The build for the browser with Emscripten: the page in the build folder's top (index.html,
# flonk.js, flonk.wasm, the page's own script, manifest, icons and service worker) and the test
# suites as wasm run under node.
set(FLONK_GAME OFF CACHE BOOL "" FORCE)
set(FLONK_BENCH OFF CACHE BOOL "" FORCE)
# Without these at compile and link time a throw ends the program without a word.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emcmake's own node command line has a flag that node 20 refuses; and node 20's fetch cannot
# load a wasm file by path, which keeps the loader from reading it from the disk instead.
find_program(FLONK_NODE_PROGRAM NAMES node nodejs REQUIRED)
set(FLONK_NODE ${FLONK_NODE_PROGRAM} --no-experimental-fetch)

# The suites that reach what the browser's C++ library lacks, the page's key mapping, and what
# the page shares with every host (the changed tiles it draws again, the repeat of a held key).
set(FLONK_WEB_SUITES screen pictures game host web_keys)

if(FLONK_TESTS)
  # Debian ships googletest as sources; built here without threads, which wasm lacks.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The icons, from the same pictures as the desktop's.
# 180x180 is the size a home screen of iOS asks for.
set(FLONK_WEB_ICONS icons/32x32.png icons/180x180.png icons/192x192.png icons/512x512.png
                    icons/maskable-512x512.png)
list(TRANSFORM FLONK_WEB_ICONS PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE icon_paths)
add_custom_command(OUTPUT ${icon_paths}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
                   COMMAND ${FLONK_MAKE_ICONS} ${CMAKE_BINARY_DIR}/icons 32 180 192 512 --maskable 512
                   DEPENDS ${FLONK_MAKE_ICONS_TARGET})
add_custom_target(flonk_web_icons DEPENDS ${icon_paths})

# How the program is linked for a page; Asyncify lets a wait return to the browser and come
# back where it was. The page in one file (cmake/web_downloads.cmake) is linked the same way.
set(FLONK_WEB_LINK_OPTIONS -sASYNCIFY -sENVIRONMENT=web -sTOTAL_STACK=1MB -sINITIAL_MEMORY=4MB
                           -sALLOW_MEMORY_GROWTH -sFILESYSTEM=0)

# The page: the program, its script and the page around them, the release notes it links to,
# and the service worker that keeps all of them for playing offline.
function(flonk_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME flonk
                                             RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE ${FLONK_WEB_LINK_OPTIONS})
  set(copied index.html page.js manifest.webmanifest)
  foreach(file ${copied})
    configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/NEWS ${CMAKE_BINARY_DIR}/NEWS.txt COPYONLY)
  set(files ${copied} NEWS.txt flonk.js flonk.wasm ${FLONK_WEB_ICONS})
  list(TRANSFORM files PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE paths)
  list(JOIN files "|" file_list)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/service-worker.js
                     COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR} "-DFILES=${file_list}"
                             -DRELEASE=${PROJECT_VERSION}
                             -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js
                             -P ${PROJECT_SOURCE_DIR}/cmake/web_version.cmake
                     DEPENDS ${target} ${paths} ${PROJECT_SOURCE_DIR}/web/service-worker.js
                             ${PROJECT_SOURCE_DIR}/cmake/web_version.cmake
                     VERBATIM)
  add_custom_target(${target}_files ALL DEPENDS ${CMAKE_BINARY_DIR}/service-worker.js)
  add_dependencies(${target}_files flonk_web_icons)
endfunction()
