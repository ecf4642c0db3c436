# The browser's implementation: file icons, the open-documents event, the system version,
# the drag flavours, and the folder monitors over GIO.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BROWSER_GIO REQUIRED IMPORTED_TARGET gio-2.0)
target_link_libraries(filedialogs PUBLIC toolbox_controls toolbox_icons toolbox_appleevents
                      toolbox_gestalt toolbox_drag toolbox_qdtext toolbox_quickdraw
                      PRIVATE PkgConfig::BROWSER_GIO)
