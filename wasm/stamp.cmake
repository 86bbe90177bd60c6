# Writes the service worker into the page's folder with the build's name:
# the program's version and a digest of the files it keeps, so that every
# change to the page gives the browser a new worker and a new cache.
#   cmake -DSOURCE=sw.js -DDIST=dir -DVERSION=x.y.z -DFILES=a,b -P stamp.cmake
set(digests "")
string(REPLACE "," ";" FILES "${FILES}")
foreach(f IN LISTS FILES)
  file(SHA256 "${DIST}/${f}" digest)
  string(APPEND digests "${f} ${digest}\n")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 12 digest)
set(VARDEX_WEB_VERSION "${VERSION}-${digest}")
configure_file("${SOURCE}" "${DIST}/sw.js" @ONLY)
