# What the 2D graph panes link: the expression module, the framework, QuickDraw with its text
# and Quartz.
target_link_libraries(graphs PUBLIC expression framework toolbox_quickdraw toolbox_qdtext
                      toolbox_quartz toolbox_events toolbox_memory toolbox_base)
