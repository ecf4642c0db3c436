// Reports of internal failures of the expression module through the debugging alert.
#pragma once

void Alloc_Error(const char* place);
void Range_Error(const char* place);
