// Apple Event Manager data model: descriptors (typed data), lists of descriptors and
// records of keyed descriptors. An AEDesc is a small value (type plus a storage pointer)
// that its owner disposes of with AEDisposeDesc; copies are made with AEDuplicateDesc.
#pragma once

#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/base/ProcessSerialNumber.h"

using DescType = FourCharCode;
using AEKeyword = FourCharCode;
using AEEventClass = FourCharCode;
using AEEventID = FourCharCode;
using AEReturnID = SInt16;
using AETransactionID = SInt32;
using AESendMode = SInt32;
using AESendPriority = SInt16;

namespace toolbox::appleevents {
struct DescStorage;
}
using AEDataStorage = toolbox::appleevents::DescStorage*;

struct AEDesc {
  DescType descriptorType;
  AEDataStorage dataHandle;
};
using AEDescList = AEDesc;
using AERecord = AEDesc;
using AEAddressDesc = AEDesc;
using AppleEvent = AEDesc;


// Descriptor types.
inline constexpr DescType typeNull = FourCC("null");
inline constexpr DescType typeWildCard = FourCC("****");
inline constexpr DescType typeAEList = FourCC("list");
inline constexpr DescType typeAERecord = FourCC("reco");
inline constexpr DescType typeAppleEvent = FourCC("aevt");
inline constexpr DescType typeBoolean = FourCC("bool");
inline constexpr DescType typeTrue = FourCC("true");
inline constexpr DescType typeFalse = FourCC("fals");
inline constexpr DescType typeSInt16 = FourCC("shor");
inline constexpr DescType typeSInt32 = FourCC("long");
inline constexpr DescType typeUInt32 = FourCC("magn");
inline constexpr DescType typeIEEE64BitFloatingPoint = FourCC("doub");
inline constexpr DescType typeChar = FourCC("TEXT");
inline constexpr DescType typeUTF8Text = FourCC("utf8");
inline constexpr DescType typeUnicodeText = FourCC("utxt");
inline constexpr DescType typeType = FourCC("type");
inline constexpr DescType typeEnumerated = FourCC("enum");
inline constexpr DescType typeKeyword = FourCC("keyw");
inline constexpr DescType typeFSS = FourCC("fss ");
inline constexpr DescType typeFSRef = FourCC("fsrf");
inline constexpr DescType typeAlias = FourCC("alis");
inline constexpr DescType typeFileURL = FourCC("furl");
inline constexpr DescType typeProcessSerialNumber = FourCC("psn ");
inline constexpr DescType typeApplSignature = FourCC("sign");
inline constexpr DescType typeKernelProcessID = FourCC("kpid");
inline constexpr DescType typeObjectSpecifier = FourCC("obj ");
inline constexpr DescType typeQDPoint = FourCC("QDpt");
inline constexpr DescType typeQDRectangle = FourCC("qdrt");

// Result codes.
inline constexpr OSErr errAECoercionFail = -1700;
inline constexpr OSErr errAEDescNotFound = -1701;
inline constexpr OSErr errAECorruptData = -1702;
inline constexpr OSErr errAEWrongDataType = -1703;
inline constexpr OSErr errAENotAEDesc = -1704;
inline constexpr OSErr errAEBadListItem = -1705;
inline constexpr OSErr errAENotAppleEvent = -1707;
inline constexpr OSErr errAEEventNotHandled = -1708;
inline constexpr OSErr errAEUnknownSendMode = -1710;
inline constexpr OSErr errAEParamMissed = -1715;
inline constexpr OSErr errAEUnknownAddressType = -1716;
inline constexpr OSErr errAEHandlerNotFound = -1717;
inline constexpr OSErr errAEIllegalIndex = -1719;

void AEInitializeDesc(AEDesc* desc);  // typeNull, no data
OSErr AECreateDesc(DescType type, const void* data, Size size, AEDesc* result);
OSErr AEDisposeDesc(AEDesc* desc);  // leaves it typeNull
OSErr AEDuplicateDesc(const AEDesc* desc, AEDesc* result);
Size AEGetDescDataSize(const AEDesc* desc);
OSErr AEGetDescData(const AEDesc* desc, void* buffer, Size maximumSize);
OSErr AEReplaceDescData(DescType type, const void* data, Size size, AEDesc* desc);
// Same type or typeWildCard: a copy. Otherwise the few coercions the program uses:
// integers among shor/long/magn (in range), bool from integers, TEXT ↔ utf8 (bytes kept),
// a one-item list to its item's type, any type to a one-item list, a record of its own
// type to a plain record.
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result);
OSErr AECoercePtr(DescType type, const void* data, Size size, DescType toType, AEDesc* result);

// Lists and records. Indexes are 1-based; AEPutDesc with index 0 or count + 1 appends.
OSErr AECreateList(const void* factoringPtr, Size factoredSize, Boolean isRecord,
                   AEDescList* result);
OSErr AECountItems(const AEDescList* list, long* count);
OSErr AEPutDesc(AEDescList* list, long index, const AEDesc* desc);
OSErr AEPutPtr(AEDescList* list, long index, DescType type, const void* data, Size size);
OSErr AEGetNthDesc(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword,
                   AEDesc* result);
OSErr AEGetNthPtr(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword,
                  DescType* typeCode, void* buffer, Size maximumSize, Size* actualSize);
OSErr AESizeOfNthItem(const AEDescList* list, long index, DescType* typeCode, Size* dataSize);
OSErr AEDeleteItem(AEDescList* list, long index);

// Keyed items of records and Apple events (parameters).
OSErr AEPutKeyDesc(AERecord* record, AEKeyword keyword, const AEDesc* desc);
OSErr AEPutKeyPtr(AERecord* record, AEKeyword keyword, DescType type, const void* data, Size size);
OSErr AEGetKeyDesc(const AERecord* record, AEKeyword keyword, DescType desiredType, AEDesc* result);
OSErr AEGetKeyPtr(const AERecord* record, AEKeyword keyword, DescType desiredType,
                  DescType* typeCode, void* buffer, Size maximumSize, Size* actualSize);
OSErr AEDeleteKeyDesc(AERecord* record, AEKeyword keyword);
OSErr AESizeOfKeyDesc(const AERecord* record, AEKeyword keyword, DescType* typeCode, Size* dataSize);

namespace toolbox::appleevents {
long LiveDescriptorCount();  // storages not yet disposed of, for tests
}
