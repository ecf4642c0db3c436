/*
 * Writes an offscreen world's image as JPEG at quality 90. The world is made current for the
 * write, and the caller's port and device are restored afterwards.
 */
#include "graphs/QTGraphImp.h"

#include "toolbox/imageio/JPEGWriter.h"
#include "toolbox/quickdraw/QDPorts.h"

OSErr QTGraphImp_ExportGWorldToFile(GWorldPtr world, std::FILE* file, OSType type) {
  if (!world || !file || type != kQTFileTypeJPEG) return paramErr;
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  const bool written = toolbox::imageio::WriteJPEG(file, world, kExportJPEGQuality);
  SetGWorld(savedPort, savedDevice);
  return written ? noErr : ioErr;
}
