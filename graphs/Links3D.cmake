# What the 3D graph panes link: the framework, AGL over OSMesa (with GLUT for the
# demonstration torus), QuickDraw text for the font number of the labels, and the
# expression compiler for the surfaces.
target_link_libraries(graphs PUBLIC framework toolbox_agl toolbox_qdtext toolbox_quickdraw
                      toolbox_events expression)
# The drag-out of a 3D graph: promised JPEG files written through the image writer into the
# folder the drag was dropped on.
target_link_libraries(graphs PUBLIC toolbox_drag toolbox_appleevents toolbox_imageio)
