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

# The local configuration server: serves content/remote/ on 127.0.0.1 for demos and tests.
#   config_server [port] [folder]   (port 0 or absent: an ephemeral port; the port is printed)
add_executable(config_server ${CMAKE_SOURCE_DIR}/tools/config_server.cpp)
target_compile_definitions(config_server PRIVATE FLOCK_CONTENT_DIR="${FLOCK_CONTENT_DIR}")
target_link_libraries(config_server PRIVATE PkgConfig::HTTPLIB Threads::Threads flock_warnings)
