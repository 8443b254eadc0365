# Writes the site's index.html and sw.js with the sizes and SHA-256 sums of
# zqv.wasm and zqv.data, which the page checks before the game sees them, and
# a version that changes with any of the four files.
#   cmake -DSITE=<site dir> -DSOURCE=<src/platform/web> -P web-stamp.cmake
set(files "")
set(version "")
foreach(name zqv.wasm zqv.data zqv.js)
  file(SIZE ${SITE}/${name} size)
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND files "\"${name}\":{\"size\":${size},\"sha256\":\"${sum}\"},")
  string(APPEND version ${sum})
endforeach()
string(REGEX REPLACE ",$" "" files "${files}")
set(files "{${files}}")
file(READ ${SOURCE}/index.html page)
string(REPLACE "@ZQV_SITE_FILES@" "${files}" page "${page}")
string(SHA256 version "${version}${page}")
string(SUBSTRING ${version} 0 16 version)
file(WRITE ${SITE}/index.html "${page}")
file(READ ${SOURCE}/sw.js worker)
string(REPLACE "@ZQV_SITE_VERSION@" "${version}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
