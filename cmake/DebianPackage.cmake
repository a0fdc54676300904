# The Debian package that `cpack` (run in the build folder) makes of the
# install rules. tests/install/check-deb.sh checks it, lintian included.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "Quillmere developers")
set(CPACK_PACKAGE_CONTACT "Quillmere developers <${QUILLMERE_SUPPORT_EMAIL}>")

# Each package's first line is its summary; CPack indents the rest by one
# space, an empty line becoming a paragraph break (" ."), as Debian policy
# wants it.
set(about_quillmere
    "Quillmere removes from every .htm and .html page of a list or a folder tree
the script blocks (with the noscript blocks), the inline frames and the HTML
comments, or only one of these kinds. It writes each page back in place or
into a destination folder, where it can rebuild the folder structure.

What it does not remove stays as it was: pages are not parsed and written
anew. A page that is replaced is first written beside it and then renamed
over it, so an interrupted run never leaves a page half written.")
set(CPACK_DEBIAN_CLI_PACKAGE_NAME quillmere-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "batch cleaner of saved web pages, command line
${about_quillmere}

This package holds the command line quillmere-cli alone, without Qt, for
servers and containers, with its shell completions.")
set(CPACK_DEBIAN_GUI_PACKAGE_NAME quillmere)
set(CPACK_DEBIAN_GUI_DESCRIPTION
    "batch cleaner of saved web pages, desktop program
${about_quillmere}

This package holds the desktop program quillmere, in English, Simplified
Chinese and Traditional Chinese; the command line is in quillmere-cli.")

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
# One package for each component, both of the one source: the window's
# depends on the command line's of the same version.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE quillmere)
set(CPACK_COMPONENTS_ALL cli)
if(TARGET quillmere)
  list(APPEND CPACK_COMPONENTS_ALL gui)
  # Qt's own dialog texts in Chinese, and glyphs to show the Chinese texts.
  set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
  set(CPACK_DEBIAN_GUI_PACKAGE_SUGGESTS "qt6-wayland")
endif()

# A package with a Debian revision carries the history of its packaging,
# compressed reproducibly.
set(debian_changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${debian_changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(quillmere_debian_changelog ALL DEPENDS ${debian_changelog})
# What lintian reports and is meant so, each with its reason.
set(lintian_overrides ${CMAKE_BINARY_DIR}/lintian-overrides)
foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${debian_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
    COMPONENT ${component})
  file(READ ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides overrides)
  string(REGEX REPLACE "(^|\n)quillmere:" "\\1${package}:" overrides "${overrides}")
  file(WRITE ${lintian_overrides}/${package} "${overrides}")
  install(FILES ${lintian_overrides}/${package}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
endforeach()

include(CPack)
cpack_add_component(cli DISPLAY_NAME "quillmere-cli")
if(TARGET quillmere)
  cpack_add_component(gui DISPLAY_NAME "quillmere" DEPENDS cli)
endif()
