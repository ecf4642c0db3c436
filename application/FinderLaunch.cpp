/*
 * Builds an open-documents Apple event addressed to the Finder by its signature, puts a list of
 * alias records in it as the direct object, and sends it. Each step runs only while every step
 * before it returned noErr, and the final disposals run whatever happened.
 */
#include "application/FinderLaunch.h"

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/osa/Finder.h"

OSErr FinderLaunch(long count, FSSpec* files) {
  if (count == 0 || !files) return paramErr;
  toolbox::osa::InstallFinder();

  const OSType finder = toolbox::osa::kFinderSignature;
  AEAddressDesc address;
  AppleEvent event;
  AEDescList list;
  // Null descriptors from the start, so disposing all three at the end is harmless after an early
  // failure.
  AEInitializeDesc(&address);
  AEInitializeDesc(&event);
  AEInitializeDesc(&list);
  AliasHandle alias = nullptr;

  OSErr err = AECreateDesc(typeApplSignature, &finder, sizeof finder, &address);
  if (err == noErr)
    err = AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, &address, kAutoGenerateReturnID,
                             kAnyTransactionID, &event);
  if (err == noErr) err = AECreateList(nullptr, 0, false, &list);
  if (err == noErr) {
    // One alias record, made for the first file and rewritten for each following one; a
    // file that fails does not stop the others.
    for (long index = 1; index <= count; ++index) {
      const FSSpec* file = &files[index - 1];
      // When an earlier NewAlias failed there is no record to update, so a fresh one is made.
      if (index == 1 || !alias) {
        err = NewAlias(nullptr, file, &alias);
      } else {
        Boolean changed = false;
        err = UpdateAlias(nullptr, file, alias, &changed);
      }
      // The error of the last file is the one left in err, and it decides whether the event is
      // finished and sent.
      if (err == noErr && alias) {
        const Handle bytes = reinterpret_cast<Handle>(alias);
        err = AEPutPtr(&list, index, typeAlias, *bytes, GetHandleSize(bytes));
      }
    }
  }
  if (err == noErr) err = AEPutParamDesc(&event, keyDirectObject, &list);
  if (err == noErr)
    err = AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);

  // The single alias record served every file, so it is freed once.
  if (alias) DisposeHandle(reinterpret_cast<Handle>(alias));
  AEDisposeDesc(&list);
  AEDisposeDesc(&event);
  AEDisposeDesc(&address);
  return err;
}
