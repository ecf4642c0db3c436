# The round button shows icons through Icon Services; its icon file is found through the
# File Manager and the Resource Manager.
target_link_libraries(toolkit PUBLIC toolbox_icons toolbox_files toolbox_resources)
