// Asks the Finder to open files: one open-documents Apple event with an alias record of
// each file, sent without waiting for a reply.
#pragma once

#include "toolbox/files/Files.h"

// paramErr when there are no files; otherwise the status of the last step (noErr when the
// event was sent).
OSErr FinderLaunch(long count, FSSpec* files);
