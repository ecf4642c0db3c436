/*
 * Extends the base contextual menu with two items at its end, the second of which carries
 * cmd_CopyURL.
 */
#include "application/CCMURLAttachment.h"

#include "application/CZidarereriRizeApp.h"

namespace {
// Pascal string: the leading byte 0x15 is the count of the 21 characters that follow.
const unsigned char kCopyURL[] = "\x15" "Copy URL to Clipboard";
const unsigned char kEmpty[] = "";
}  // namespace

CCMURLAttachment::CCMURLAttachment(LStream* stream) : LCMAttachment(stream) {}

CCMURLAttachment::CCMURLAttachment(LCommander* target, PaneIDT targetPaneID)
    : LCMAttachment(target, targetPaneID) {}

CCMURLAttachment::~CCMURLAttachment() = default;

void CCMURLAttachment::PopulateMenu(MenuRef menu) {
  LCMAttachment::PopulateMenu(menu);
  AddCommand(menu, cmd_Nothing, kEmpty, kAtEnd, true);
  AddCommand(menu, cmd_CopyURL, kCopyURL, kAtEnd, true);
}
