# What `cmake --install` puts where, and the Debian package made of it by
# `cpack` (run in the build folder).
include(GNUInstallDirs)

set(QUILLMERE_DATADIR ${CMAKE_INSTALL_DATADIR}/quillmere)

install(TARGETS quillmere-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# Man pages carry the project version; they are installed compressed, as
# Debian's man-db expects.
set(QUILLMERE_MAN_PAGES quillmere-cli)
if(TARGET quillmere)
  list(APPEND QUILLMERE_MAN_PAGES quillmere)
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_outputs)
foreach(page ${QUILLMERE_MAN_PAGES})
  set(man_page ${CMAKE_BINARY_DIR}/man/${page}.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.1.in ${man_page} @ONLY)
  add_custom_command(OUTPUT ${man_page}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${man_page}
    DEPENDS ${man_page}
    COMMENT "Compressing the man page ${page}.1")
  list(APPEND man_outputs ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(quillmere_man_pages ALL DEPENDS ${man_outputs})

if(TARGET quillmere)
  install(TARGETS quillmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The message-box captions by language; the program also looks in a
  # "Languages" folder beside itself first.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/Languages DESTINATION ${QUILLMERE_DATADIR}
    FILES_MATCHING PATTERN "*.lng")
  install(FILES ${CMAKE_SOURCE_DIR}/resources/quillmere.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  # The icon theme wants bitmaps beside the drawing for panels and docks that
  # do not scale SVG; they are drawn from it at build time.
  set(icon_svg ${CMAKE_SOURCE_DIR}/resources/icons/quillmere.svg)
  set(icon_theme ${CMAKE_BINARY_DIR}/icons/hicolor)
  install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  find_program(RSVG_CONVERT rsvg-convert)
  if(RSVG_CONVERT)
    set(icon_outputs)
    foreach(size 16 22 24 32 48 64 128 256)
      set(png ${icon_theme}/${size}x${size}/apps/quillmere.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_theme}/${size}x${size}/apps
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
        DEPENDS ${icon_svg}
        COMMENT "Drawing the ${size}x${size} icon")
      list(APPEND icon_outputs ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(quillmere_icons ALL DEPENDS ${icon_outputs})
  else()
    message(WARNING "rsvg-convert (Debian package librsvg2-bin) not found: "
                    "only the scalable icon is installed")
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "Quillmere developers")
set(CPACK_PACKAGE_CONTACT "Quillmere developers <${QUILLMERE_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "batch cleaner of saved web pages: scripts, inline frames, comments")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 Quillmere removes from every .htm/.html page of a list or a folder tree the
 script blocks (with noscript blocks), the inline frames and the HTML
 comments, or one of these kinds, and writes each page back in place or into
 a destination folder, optionally rebuilding the folder structure there.
 .
 It has a desktop window (quillmere, in English, Simplified Chinese and
 Traditional Chinese) and a command line (quillmere-cli).")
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
include(CPack)
