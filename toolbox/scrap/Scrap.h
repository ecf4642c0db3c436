// The Scrap Manager: the clipboard as a set of flavours of the current scrap. 'TEXT' (Mac
// Roman, CR line ends) is carried to the host's clipboard when a host is active, so other
// programs see it; every other flavour stays in memory. Each ClearCurrentScrap makes a new
// scrap: references taken before it no longer work (badScrapRefErr), which tells callers
// the clipboard changed. Text copied on the host by another program also makes a new scrap.
#pragma once

#include "toolbox/base/MacTypes.h"

struct OpaqueScrapRef;
using ScrapRef = OpaqueScrapRef*;
using ScrapFlavorType = FourCharCode;
using ScrapFlavorFlags = UInt32;

inline constexpr ScrapFlavorFlags kScrapFlavorMaskNone = 0x00000000;
inline constexpr ScrapFlavorFlags kScrapFlavorMaskSenderOnly = 0x00000001;
inline constexpr ScrapFlavorFlags kScrapFlavorMaskTranslated = 0x00000002;

inline constexpr OSStatus noScrapErr = -100;
inline constexpr OSStatus noTypeErr = -102;
inline constexpr OSStatus internalScrapErr = -4988;
inline constexpr OSStatus duplicateScrapFlavorErr = -4989;
inline constexpr OSStatus badScrapRefErr = -4990;
inline constexpr OSStatus processStateIncorrectErr = -4991;
inline constexpr OSStatus scrapPromiseNotKeptErr = -4992;
inline constexpr OSStatus noScrapPromiseKeeperErr = -4993;
inline constexpr OSStatus nilScrapFlavorDataErr = -4994;
inline constexpr OSStatus scrapFlavorFlagsMismatchErr = -4995;
inline constexpr OSStatus scrapFlavorSizeMismatchErr = -4996;
inline constexpr OSStatus illegalScrapFlavorFlagsErr = -4997;
inline constexpr OSStatus illegalScrapFlavorTypeErr = -4998;
inline constexpr OSStatus illegalScrapFlavorSizeErr = -4999;

// The current scrap.
OSStatus GetCurrentScrap(ScrapRef* scrap);
// Empties the clipboard and makes a new current scrap.
OSStatus ClearCurrentScrap();
// Adds a flavour to the scrap (once per type; a second put of the same type is refused).
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flags,
                        Size flavorSize, const void* flavorData);
OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType,
                             ScrapFlavorFlags* flavorFlags);
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount);
// Copies at most *byteCount bytes; *byteCount becomes the number copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount,
                            void* destination);
// How many flavours the scrap holds.
OSStatus GetScrapFlavorCount(ScrapRef scrap, UInt32* infoCount);
OSStatus LoadScrap();    // nothing to do: the scrap is always in memory
OSStatus UnloadScrap();  // nothing to do

namespace toolbox::scrap {

// The identity of the current scrap: it grows on each change of scrap.
UInt32 CurrentScrapCount();
// Forgets every flavour and the host link's memory (tests start from a clean state).
void ResetScrap();

}  // namespace toolbox::scrap
