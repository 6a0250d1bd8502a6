# What `cmake --install` puts where, and the Debian package CPack makes of it:
#   bin/flockrun
#   share/flockrun/            the content folder (the program looks here first, ../share/flockrun
#                              from its own folder)
#   share/applications/flockrun.desktop
#   share/icons/hicolor/NxN/apps/flockrun.png   (drawn by tools/gen_icon into content/icons/)
#   share/doc/flockrun/README.md
# Included by the top-level CMakeLists.txt after the flockrun target.
install(TARGETS flockrun RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${FLOCK_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/flockrun)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flockrun.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${FLOCK_CONTENT_DIR}/icons/flockrun-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME flockrun.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB (scripts/package): one package, its library dependencies worked out by
# dpkg-shlibdeps from the program itself; the fonts are the one file it opens from the system.
set(CPACK_PACKAGE_NAME flockrun)
set(CPACK_PACKAGE_VENDOR "Flockrun")
set(CPACK_PACKAGE_CONTACT "Flockrun developers <dev@flockrun.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "A 3D running game: steer a crowd of runners through 65 parkour levels, races and giant fights.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY flockrun)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy opens the GL library itself, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
