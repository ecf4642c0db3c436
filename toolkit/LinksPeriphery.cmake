# The splitter, the application icon and the round controls plot icon families through the
# Menu Manager's icon decoder.
target_link_libraries(toolkit PUBLIC toolbox_menus)
