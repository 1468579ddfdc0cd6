# What `cmake --install build --prefix P` lays down, as a Linux game is installed: the program in
# P/bin, the data root it reads in P/share/quillowby (the program finds it there from its own
# place; see engine/platform/data_paths.hpp), and for the desktop its menu entry, its icons and
# the metadata that software centres show. The game never writes under P: what it keeps goes to
# the player's own data folder.

install(TARGETS quillowby RUNTIME DESTINATION bin)

# The data root as the build assembled it, without what a run of the game wrote into it (the
# position log and its temporary file).
install(DIRECTORY ${QUILLOWBY_DATA_ROOT}/ DESTINATION share/quillowby
  PATTERN "PlayerPosLog.csv*" EXCLUDE)

set(desktop_folder ${CMAKE_BINARY_DIR}/desktop)
configure_file(app/desktop/quillowby.desktop.in ${desktop_folder}/${QUILLOWBY_APP_ID}.desktop @ONLY)
configure_file(app/desktop/quillowby.metainfo.xml.in ${desktop_folder}/${QUILLOWBY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_folder}/${QUILLOWBY_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_folder}/${QUILLOWBY_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icons the baker drew (tools/baker/icons), already named after the desktop id.
install(DIRECTORY ${QUILLOWBY_ICON_FOLDER}/hicolor DESTINATION share/icons)
