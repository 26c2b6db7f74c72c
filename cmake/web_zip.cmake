# The page's files, as its service worker lists them, and the worker, copied into STAGE and
# packed into ZIP by tools/zip_folder.py.
#   cmake -DFOLDER=build-web -DSTAGE=dir/flonk -DZIP=out.zip -DPYTHON=python3 -P web_zip.cmake
file(READ ${FOLDER}/service-worker.js worker)
if(NOT worker MATCHES "const kFiles = \\[([^]]*)\\];")
  message(FATAL_ERROR "${FOLDER}/service-worker.js lists no files")
endif()
string(REGEX REPLACE "[' ]" "" files "${CMAKE_MATCH_1}")
string(REPLACE "," ";" files "${files}")
file(REMOVE_RECURSE ${STAGE})
foreach(file service-worker.js ${files})
  get_filename_component(folder ${STAGE}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${FOLDER}/${file} ${STAGE}/${file})
endforeach()
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/../tools/zip_folder.py ${STAGE} ${ZIP}
                COMMAND_ERROR_IS_FATAL ANY)
