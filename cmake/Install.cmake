# What `cmake --install` puts where; cmake/DebianPackage.cmake makes the
# Debian package of it.
include(GNUInstallDirs)

set(QUILLMERE_DATADIR ${CMAKE_INSTALL_DATADIR}/quillmere)
# The maker's pages for the package's and the software centres' links.
string(TOLOWER "${QUILLMERE_WEB_HOST}" web_host)
set(QUILLMERE_HOMEPAGE "https://${web_host}/")
set(QUILLMERE_SCREENSHOTS_URL "${QUILLMERE_HOMEPAGE}quillmere/screenshots" CACHE STRING
    "Where the pictures of docs/screenshots are published, for software centres")

# Two components, each a package of its own (cmake/DebianPackage.cmake): cli,
# the command line alone, without Qt, for servers and containers; gui, the
# window, which needs cli.
set(QUILLMERE_CLI_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quillmere-cli)
install(TARGETS quillmere-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${QUILLMERE_CLI_DOCDIR} RENAME copyright
  COMPONENT cli)
if(TARGET quillmere)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright
    COMPONENT gui)
endif()

# Shell completions where bash-completion, zsh and fish look for those of
# installed packages.
set(completions ${CMAKE_SOURCE_DIR}/resources/completions)
install(FILES ${completions}/quillmere-cli.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillmere-cli COMPONENT cli)
install(FILES ${completions}/_quillmere-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
  COMPONENT cli)
install(FILES ${completions}/quillmere-cli.fish
  DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT cli)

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
  if(page STREQUAL quillmere-cli)
    set(component cli)
  else()
    set(component gui)
  endif()
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()
add_custom_target(quillmere_man_pages ALL DEPENDS ${man_outputs})

if(TARGET quillmere)
  install(TARGETS quillmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT gui)
  # The message-box captions by language; the program also looks in a
  # "Languages" folder beside itself first.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/Languages DESTINATION ${QUILLMERE_DATADIR}
    COMPONENT gui FILES_MATCHING PATTERN "*.lng")
  # The desktop entry and the metainfo are named by the program's id, which
  # software centres use to match them.
  install(FILES ${CMAKE_SOURCE_DIR}/resources/${QUILLMERE_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT gui)
  set(metainfo ${CMAKE_BINARY_DIR}/${QUILLMERE_APP_ID}.metainfo.xml)
  configure_file(${CMAKE_SOURCE_DIR}/resources/${QUILLMERE_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT gui)

  # The icon theme wants bitmaps beside the drawing for panels and docks that
  # do not scale SVG; they are drawn from it at build time.
  set(icon_svg ${CMAKE_SOURCE_DIR}/resources/icons/quillmere.svg)
  set(icon_theme ${CMAKE_BINARY_DIR}/icons/hicolor)
  install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    COMPONENT gui)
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
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        COMPONENT gui)
    endforeach()
    add_custom_target(quillmere_icons ALL DEPENDS ${icon_outputs})
  else()
    message(WARNING "rsvg-convert (Debian package librsvg2-bin) not found: "
                    "only the scalable icon is installed")
  endif()
endif()

# A stripped install (cpack, `cmake --install --strip`) also drops the
# compilers' version notes, as Debian's own packages do; each program with its
# component, which may be installed alone.
function(quillmere_strip_notes program component)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component})
endfunction()
quillmere_strip_notes($<TARGET_FILE_NAME:quillmere-cli> cli)
if(TARGET quillmere)
  quillmere_strip_notes($<TARGET_FILE_NAME:quillmere> gui)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
