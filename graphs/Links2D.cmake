# What the 2D graph panes link: the expression module, the framework, QuickDraw with its text
# and Quartz.
target_link_libraries(graphs PUBLIC expression framework toolbox_quickdraw toolbox_qdtext
                      toolbox_quartz toolbox_events toolbox_memory toolbox_base)
# The drag-out of a 2D graph: the Drag Manager through the framework's drag task.
target_link_libraries(graphs PUBLIC toolbox_drag)
# The feedback of long drawings: the spinning cursor and the presented screen.
target_link_libraries(graphs PUBLIC toolbox_cursors toolbox_windows)
