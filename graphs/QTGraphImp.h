// The graphics exporter of offscreen worlds: a world's whole image written into a file in a
// graphics format. JPEG is the one format there is.
#pragma once

#include <cstdio>

#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

inline constexpr OSType kQTFileTypeJPEG = FourCC("JPEG");
// The JPEG quality of exported images.
inline constexpr int kExportJPEGQuality = 90;

// Writes the image of `world` into the open file (which stays open) in format `type`.
// paramErr for another format or no world, ioErr when the image cannot be written.
OSErr QTGraphImp_ExportGWorldToFile(GWorldPtr world, std::FILE* file, OSType type);
