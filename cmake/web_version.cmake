# Writes the page's service worker with its list of files and a version made of the release's
# and one from the files' contents, so that any change to the page makes the browser fetch all
# of it again.
#   cmake -DFOLDER=build-web -DFILES=a|b|c -DRELEASE=1.2.3 -DTEMPLATE=service-worker.js
#         -P web_version.cmake
string(REPLACE "|" ";" files "${FILES}")
set(contents "")
set(quoted "")
foreach(file ${files})
  file(SHA256 ${FOLDER}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 FLONK_WEB_VERSION "${contents}")
string(SUBSTRING ${FLONK_WEB_VERSION} 0 16 FLONK_WEB_VERSION)
set(FLONK_WEB_VERSION ${RELEASE}-${FLONK_WEB_VERSION})
list(JOIN quoted ", " FLONK_WEB_FILES)
configure_file(${TEMPLATE} ${FOLDER}/service-worker.js @ONLY)
