# What `cmake --install <build> [--prefix <folder>]` puts in place, in the layout packagers expect:
# the program, the modules it loads (in a folder of their own, found relative to the program: the
# program proper, which the executable loads once a window is wanted, and those loaded on
# demand), the desktop entry, the icon and the AppStream metadata. Every other resource the
# program reads is compiled into it. The stand-in, the test programs and the benchmarks stay in the
# build folder.
install(TARGETS ornivel RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# What is installed holds no path of the build folder: the program finds its modules only
# relative to itself (cmake/BuildTreeModules.cmake).
set_target_properties(ornivel PROPERTIES ORNIVEL_INSTALLED ON)
install(TARGETS ornivel-app ornivel_media_playback ornivel_vision_haar ornivel_archive_minizip ornivel_api_html
        ornivel_objectstore_sqlite LIBRARY DESTINATION "${ORNIVEL_INSTALL_MODULEDIR}")

set(_desktop "${CMAKE_SOURCE_DIR}/resources/desktop")
install(FILES "${_desktop}/ornivel.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_desktop}/ornivel.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${_desktop}/app.ornivel.Ornivel.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
