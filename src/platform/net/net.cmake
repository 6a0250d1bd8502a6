# The network layer (libcurl, images through stb_image) and the XML reader of the remote
# configuration (pugixml). Included by the top-level CMakeLists.txt after render.cmake.
find_package(CURL REQUIRED)
target_link_libraries(flockrun_platform PRIVATE CURL::libcurl)

find_package(pugixml QUIET)
if(TARGET pugixml::pugixml)
  set(FLOCK_PUGIXML pugixml::pugixml)
elseif(TARGET pugixml)
  set(FLOCK_PUGIXML pugixml)
else()
  pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
  set(FLOCK_PUGIXML PkgConfig::PUGIXML)
endif()
# The game library is declared after this file is read, so its link is deferred to the end
# of the top-level folder.
cmake_language(DEFER CALL target_link_libraries flockrun_game PUBLIC ${FLOCK_PUGIXML})

# cpp-httplib (Debian builds it as a library): the local configuration server and the tests'
# servers.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
