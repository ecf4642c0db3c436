# The browser's items and history use the File Manager, the text comparison and the menus.
target_link_libraries(filedialogs PUBLIC toolbox_files toolbox_textutils)
