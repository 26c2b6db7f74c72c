# The page's two downloads beside the page itself: flonk-<version>-web.zip, the folder to put
# on a web server, and flonk-<version>.html, the whole page in one file that plays when opened
# from the disk.

# The zip holds what the service worker keeps and the worker, in one folder, flonk/, whose
# name stays from release to release: unzipped over the last one, it replaces it at the same
# address, and the players' offline copies follow.
find_program(FLONK_PYTHON python3 REQUIRED)
set(zip ${CMAKE_BINARY_DIR}/flonk-${PROJECT_VERSION}-web.zip)
add_custom_command(OUTPUT ${zip}
                   COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR}
                           -DSTAGE=${CMAKE_BINARY_DIR}/web-zip/flonk -DZIP=${zip}
                           -DPYTHON=${FLONK_PYTHON} -P ${PROJECT_SOURCE_DIR}/cmake/web_zip.cmake
                   DEPENDS ${CMAKE_BINARY_DIR}/service-worker.js
                           ${PROJECT_SOURCE_DIR}/cmake/web_zip.cmake
                           ${PROJECT_SOURCE_DIR}/tools/zip_folder.py
                   VERBATIM)
add_custom_target(flonk_web_zip ALL DEPENDS ${zip})
add_dependencies(flonk_web_zip flonk_web_files)

# The one file: the program linked with its wasm inside its script, and that script, the
# page's own, the icons and the release notes put inside the page (tools/single_file_page.js).
# What a page from a file cannot have, the manifest, it goes without; the service worker and
# the screen kept awake it asks for as ever and, refused, plays on without them.
set(single ${CMAKE_BINARY_DIR}/single)
add_executable(flonk_single ${PROJECT_SOURCE_DIR}/src/app/web_main.cpp)
target_link_libraries(flonk_single PRIVATE flonk_app flonk_host_web)
target_compile_definitions(flonk_single PRIVATE FLONK_VERSION="${PROJECT_VERSION}")
target_link_options(flonk_single PRIVATE ${FLONK_WEB_LINK_OPTIONS} -sSINGLE_FILE)
set_target_properties(flonk_single PROPERTIES OUTPUT_NAME flonk RUNTIME_OUTPUT_DIRECTORY ${single})

set(page ${CMAKE_BINARY_DIR}/flonk-${PROJECT_VERSION}.html)
set(inside page.js=${CMAKE_BINARY_DIR}/page.js flonk.js=${single}/flonk.js
           NEWS.txt=${PROJECT_SOURCE_DIR}/NEWS manifest.webmanifest=)
foreach(icon 32x32 180x180)
  list(APPEND inside icons/${icon}.png=${CMAKE_BINARY_DIR}/icons/${icon}.png)
endforeach()
set(sources ${inside})
list(TRANSFORM sources REPLACE "^[^=]*=" "")
list(FILTER sources EXCLUDE REGEX "^$")
add_custom_command(OUTPUT ${page}
                   COMMAND ${FLONK_NODE_PROGRAM} ${PROJECT_SOURCE_DIR}/tools/single_file_page.js
                           ${CMAKE_BINARY_DIR}/index.html ${page} ${inside}
                   DEPENDS flonk_single ${sources} ${CMAKE_BINARY_DIR}/index.html
                           ${PROJECT_SOURCE_DIR}/tools/single_file_page.js
                   VERBATIM)
add_custom_target(flonk_single_page ALL DEPENDS ${page})
add_dependencies(flonk_single_page flonk_web_icons)
