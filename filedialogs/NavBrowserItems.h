// The file browser's items: one FSSpec record per row (the row's item identifier is the
// record's address; a listing's rows come from blocks of records), the class-wide chain of
// folders from a shown folder up to its volume's root, the listing of a folder into the data
// browser, the file filter, the state answers and the sort order. LAMNAVDataBrowserimp keeps
// one of these for its browser.
#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "filedialogs/NavRecordPool.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/files/Files.h"

namespace filedialogs {

class NavBrowserItems {
 public:
  NavBrowserItems() = default;
  NavBrowserItems(Boolean filesEnabled, Boolean showInvisibles, OSType creator,
                  std::vector<OSType> types);
  ~NavBrowserItems();
  NavBrowserItems(const NavBrowserItems&) = delete;
  NavBrowserItems& operator=(const NavBrowserItems&) = delete;

  // Filter settings, from the browser's layout record.
  Boolean mFilesEnabled = false;
  Boolean mShowInvisibles = false;
  OSType mCreator = 0;
  SInt16 mTypeCount = 0;
  OSType* mTypes = nullptr;  // mTypeCount entries; owned

  // The chain of the folder being shown, shared by every browser (see FSSpecToparIDS).
  static FSSpec** theItemTree;
  static SInt16 itemTreeSize;
  // The most folders a chain holds: a deeper path (or one whose parents loop) ends there
  // with an error, and the place is shown by its own record.
  static constexpr SInt16 kMaxChainDepth = 1024;
  // Builds the chain of `spec`: a copy of it, then each folder above it up to the volume's
  // root, then one empty entry. The caller sets itemTreeSize to 0 first. Returns the result
  // of the last catalogue lookup (not 0 for a root folder, whose chain is the empty entry).
  static OSErr FSSpecToparIDS(const FSSpec& spec);
  // Frees the chain array (not the records: those that became rows are the control's).
  static void ReleaseItemTree();

  // A new heap record, a copy of `spec`; the browser's rows and targets are such records.
  static FSSpec* NewItem(const FSSpec& spec);
  static void DisposeItem(FSSpec* item);
  static FSSpec* ItemOf(DataBrowserItemID id) { return reinterpret_cast<FSSpec*>(id); }
  static DataBrowserItemID IDOf(FSSpec* item) { return reinterpret_cast<DataBrowserItemID>(item); }

  // Shows a place: the control's target becomes the chain's copy of it (or, when no chain
  // can be built, a record of it), which opens and lists the folders on its path; the chain
  // is released afterwards. Returns the target record.
  FSSpec* ShowPlace(ControlRef browser, const FSSpec& spec);
  // The records this browser made stay its own: a row's record is freed when the control
  // removes the row (unless it is still the target), the rest when the browser goes.
  void ItemRemoved(DataBrowserItemID item);
  // The control reports a row added: a listing's record that is a row is no stray.
  void ItemAdded(DataBrowserItemID item);
  FSSpec* Target() const { return mTarget; }
  // Whether the last shown place is targeted through its chain's copy (not its own record).
  bool ChainTargeted() const { return mChainTargeted; }
  // Frees the records that are neither rows of the control nor the target.
  void ReleaseStrays(ControlRef browser);
  // Frees a record of this browser's that never became a row.
  void Dispose(FSSpec* record);
  std::size_t RecordCount() const { return mRecords.size() + mRows.Count(); }
  bool Owns(const FSSpec* record) const {
    return mRows.Owns(record) || mRecords.count(const_cast<FSSpec*>(record)) != 0;
  }

  // Lists the folder an opened item stands for (an alias of a folder lists its target)
  // into the control: under the item, or at the top level for a volume's root.
  void ListContainer(ControlRef browser, DataBrowserItemID opened, Boolean columnView);
  // The same, handing each row to `addRow` (container, record) instead of a control.
  using AddRowProc = std::function<void(DataBrowserItemID container, FSSpec* row)>;
  // A folder of more than kListingSlice entries is listed in slices: after each one, and
  // once at the end, `progress` is told how many of its entries have been looked at (dot
  // names and entries gone meanwhile count too). A smaller folder is listed in one go and
  // tells nothing.
  static constexpr std::size_t kListingSlice = 2048;
  using ProgressProc = std::function<void(std::size_t done, std::size_t total)>;
  void ListContainer(const AddRowProc& addRow, DataBrowserItemID opened, Boolean columnView,
                     const ProgressProc* progress = nullptr);
  // The per-entry step of the listing; `context` is a ListContext.
  struct ListContext {
    const NavBrowserItems* items;
    const AddRowProc* addRow;
    DataBrowserItemID container;
    Boolean columnView;
    const ProgressProc* progress = nullptr;
  };
  static void MyFillLDataNAVBrowserProc(const CInfoPBRec* const entry, Boolean* quit, void* context);
  // Hands each entry of one level of `folder` to MyFillLDataNAVBrowserProc.
  static void IterateOneLevel(const FSSpec& folder, ListContext* context);

  // Resolves an alias item one step; the result and whether it is a folder.
  static bool ResolveItem(const FSSpec& item, FSSpec& resolved, Boolean& isFolder);
  // Active and selectable: folders always; files by files-enabled and the first type with
  // the creator.
  Boolean PassesFilter(const FSSpec& item) const;
  Boolean IsContainer(const FSSpec& item) const;
  // The state properties (active, selectable, editable, container) of the item-data
  // callback; errDataBrowserPropertyNotSupported for the others, for setting and for no item.
  OSStatus GetSetItemData(DataBrowserItemID item, DataBrowserPropertyID property,
                          DataBrowserItemDataRef itemData, Boolean setValue) const;
  // The answer GetSetItemData gives for a state property.
  OSStatus StateProperty(DataBrowserItemID item, DataBrowserPropertyID property, Boolean setValue,
                         Boolean* answer) const;
  // Whether item one sorts before item two.
  static Boolean Compare(DataBrowserItemID one, DataBrowserItemID two,
                         DataBrowserPropertyID sortProperty);

 private:
  FSSpec* Adopt(FSSpec* record) const;
  // Heap records of the shows (targets, chains), and the listings' records.
  mutable std::unordered_set<FSSpec*> mRecords;
  mutable NavRecordPool mRows;
  FSSpec* mTarget = nullptr;
  bool mChainTargeted = false;
};

}  // namespace filedialogs
