# The Debian package that `cpack` (run in the build folder) makes of the
# install rules. tests/install/check-deb.sh checks it, lintian included.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "Quillmere developers")
set(CPACK_PACKAGE_CONTACT "Quillmere developers <${QUILLMERE_SUPPORT_EMAIL}>")

# CPack puts the summary on the first line and indents the rest by one space,
# an empty line becoming a paragraph break (" ."), as Debian policy wants it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "batch cleaner of saved web pages: scripts, inline frames, comments")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillmere removes from every .htm and .html page of a list or a folder tree
the script blocks (with the noscript blocks), the inline frames and the HTML
comments, or only one of these kinds. It writes each page back in place or
into a destination folder, where it can rebuild the folder structure.

What it does not remove stays as it was: pages are not parsed and written
anew. A page that is replaced is first written beside it and then renamed
over it, so an interrupted run never leaves a page half written.

This package holds the desktop program quillmere (in English, Simplified
Chinese and Traditional Chinese) and the command line quillmere-cli.")

set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUILLMERE_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(TARGET quillmere)
  # Qt's own dialog texts in Chinese, and glyphs to show the Chinese texts.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
endif()

# A package with a Debian revision carries the history of its packaging,
# compressed reproducibly.
set(debian_changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${debian_changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(quillmere_debian_changelog ALL DEPENDS ${debian_changelog})
install(FILES ${debian_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian reports and is meant so, each with its reason.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quillmere)

include(CPack)
