# The path popup's icons are PNG images in icon suites.
find_package(PkgConfig REQUIRED)
pkg_check_modules(NAVPANE_LIBPNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(filedialogs PRIVATE PkgConfig::NAVPANE_LIBPNG toolbox_icons)
