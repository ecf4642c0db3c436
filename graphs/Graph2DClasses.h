// Registers the 2D graph panes with the layout reader under their class IDs.
#pragma once

void RegisterGraph2DClasses();
