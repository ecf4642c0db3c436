/*
 * Acts on the user's files for the places list: it moves a favourite into the Trash, and it makes
 * a dropped folder into an alias file in the Favorites folder. Each favourite's link is identified
 * by device and inode through lstat when its row is read. Every move first checks that the item
 * under that name is still that link. A name clash in the Trash is resolved by renaming the item
 * with CopyRename before each retry. Replacing an existing Favorites item needs the answer of a
 * replaceable question.
 */
#include "filedialogs/PlacesFavourites.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "toolbox/base/MacRoman.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Folders.h"

namespace filedialogs::places {
namespace {

ReplaceQuestion& Question() {
  // One question serves the whole program. It is built on first use and stays empty until
  // SetReplaceQuestion stores one.
  static ReplaceQuestion question;
  return question;
}

OSErr RenameTo(FSRef& item, const HFSUniStr255& name) {
  FSRef renamed;
  const OSErr err = FSRenameUnicode(&item, name.length, name.unicode, 0, &renamed);
  // The item's ref is replaced only on success, so it reaches the item under its new name. On
  // failure it stays as it was.
  if (err == noErr) item = renamed;
  return err;
}

// Whether the item at `spec` is an alias file that leads to the folder `folder`.
bool IsFavouriteOf(const FSSpec& spec, const FSRef& folder) {
  FSRef ref;
  if (FSpMakeFSRef(&spec, &ref) != noErr) return false;
  Boolean isFolder = false, wasAliased = false;
  // With alias chains not resolved, one link is followed. isFolder then describes the target, and
  // wasAliased tells whether spec itself was an alias.
  if (FSResolveAliasFile(&ref, false, &isFolder, &wasAliased) != noErr) return false;
  return wasAliased && isFolder && FSCompareFSRefs(&ref, &folder) == noErr;
}

// Whether the item at a path is still the link the row stood for.
bool IsThatLink(const std::string& path, const FavouriteIdentity& identity) {
  struct stat st;
  // lstat looks at the link itself, not at what it leads to. An identity that is not known matches
  // nothing.
  return identity.known && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
         st.st_dev == identity.device && st.st_ino == identity.inode;
}

bool RefIsThatLink(const FSRef& ref, const FavouriteIdentity& identity) {
  std::string path;
  return toolbox::files::PathOfRef(ref, path) == noErr && IsThatLink(path, identity);
}

}  // namespace

FavouriteIdentity IdentifyFavourite(const FSSpec& favourite) {
  FavouriteIdentity identity;
  std::string path;
  struct stat st;
  // Only a symbolic link gets an identity. Anything else leaves known false, so any later move of
  // it ends with fnfErr.
  if (toolbox::files::PathOfSpec(favourite, path) == noErr && lstat(path.c_str(), &st) == 0 &&
      S_ISLNK(st.st_mode)) {
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.known = true;
  }
  return identity;
}

OSErr MoveFavouriteToTrash(const FSSpec& favourite, const FavouriteIdentity& identity) {
  SInt16 trashVolume = 0;
  SInt32 trashFolder = 0;
  OSErr err = FindFolder(kUserDomain, kTrashFolderType, kCreateFolder, &trashVolume, &trashFolder);
  FSRef trash, item;
  if (err == noErr) err = FSMakeFSRef(trashVolume, trashFolder, nullptr, &trash);
  if (err == noErr) err = FSpMakeFSRef(&favourite, &item);
  if (err) return err;
  // Another item may have taken the favourite's name since its row was read (a real folder
  // put where the link was): only the link itself goes.
  if (!RefIsThatLink(item, identity)) return fnfErr;
  err = FSMoveObject(&item, &trash, nullptr);
  // Any result other than a name clash in the Trash, success included, ends here.
  if (err != dupFNErr) return err;
  // The Trash holds that name: try the item under "name 1", "name 2", … and give it its own
  // name back whenever an attempt fails, so that it never stays renamed where it was.
  HFSUniStr255 original;
  if (FSGetFileDirName(&item, &original) != noErr) return err;
  // The loop runs only while the last error is dupFNErr, so any other failure ends it. Numbers go
  // up to 998.
  for (short n = 1; n <= 998 && err == dupFNErr; ++n) {
    const OSErr renamed = CopyRename(&item, n);
    if (renamed != noErr) {
      err = renamed;
      continue;  // "name n" is taken beside the item too: the next number
    }
    FSRef moved;
    // The link is checked again after each rename. On failure the item is renamed back, so attempt
    // 2 renames its own name to "name 2", not "name 1".
    err = RefIsThatLink(item, identity) ? FSMoveObject(&item, &trash, &moved) : fnfErr;
    if (err != noErr) RenameTo(item, original);
  }
  return err;
}

void SetReplaceQuestion(ReplaceQuestion question) { Question() = std::move(question); }

bool AskReplaceFavourite(const FSSpec& existing) {
  if (Question()) return Question()(existing);
  Str255 message;
  const std::string name = toolbox::text::PascalToString(existing.name);
  toolbox::text::StringToPascal(
      toolbox::text::UTF8ToMacRoman("Un élément nommé « ") + name +
          toolbox::text::UTF8ToMacRoman(" » existe déjà dans les favoris. Voulez-vous le remplacer ?"),
      message);
  Str255 replace, cancel;
  toolbox::text::StringToPascal("Remplacer", replace);
  toolbox::text::StringToPascal("Annuler", cancel);
  AlertStdAlertParamRec params;
  params.defaultText = replace;
  params.cancelText = cancel;
  params.defaultButton = kAlertStdAlertCancelButton;
  params.cancelButton = kAlertStdAlertCancelButton;
  SInt16 hit = 0;
  if (StandardAlert(kAlertCautionAlert, message, nullptr, &params, &hit) != noErr) return false;
  return hit == kAlertStdAlertOKButton;
}

DropResult MakeFavouriteForFolder(const PlaceFlavor& dropped) {
  SInt16 favVolume = 0;
  SInt32 favFolder = 0;
  if (FindFolder(kUserDomain, kFavoritesFolderType, kCreateFolder, &favVolume, &favFolder) != noErr)
    return DropResult::Failed;
  FSRef favourites, folder;
  if (FSMakeFSRef(favVolume, favFolder, nullptr, &favourites) != noErr) return DropResult::Failed;
  if (FSpMakeFSRef(&dropped.fileSpec, &folder) != noErr) return DropResult::NotAFolder;
  Boolean isFolder = false, wasAliased = false;
  // Files and dropped alias files are refused; only a real folder gets a favourite.
  if (FSResolveAliasFile(&folder, false, &isFolder, &wasAliased) != noErr || !isFolder ||
      wasAliased)
    return DropResult::NotAFolder;
  HFSUniStr255 unicodeName;
  FSSpec folderSpec;
  if (FSGetFileDirName(&folder, &unicodeName) != noErr ||
      FSRefMakeFSSpec(&folder, &folderSpec) != noErr)
    return DropResult::Failed;
  FSSpec aliasSpec;
  // noErr means something in Favorites already has the folder's name.
  const OSErr found = FSMakeFSSpec(favVolume, favFolder, folderSpec.name, &aliasSpec);
  if (found == noErr) {
    // A favourite that already leads to this folder is left alone, without asking.
    if (IsFavouriteOf(aliasSpec, folder)) return DropResult::AlreadyThere;
    if (!AskReplaceFavourite(aliasSpec)) return DropResult::Declined;
    FSpDelete(&aliasSpec);
  }
  const std::string hostName =
      toolbox::files::UnicodeToHostName(unicodeName.unicode, unicodeName.length);
  FSRef made;
  if (toolbox::files::MakeAliasFile(folder, favourites, hostName, &made) != noErr)
    return DropResult::Failed;
  return DropResult::Made;
}

}  // namespace filedialogs::places

// Each suffix byte becomes one UTF-16 unit, so n = 12 appends " 12". A name already 254 units long
// keeps only the space, because appending stops at 255.
OSErr CopyRename(FSRef* item, short n) {
  if (!item) return paramErr;
  HFSUniStr255 name;
  OSErr err = FSGetFileDirName(item, &name);
  if (err) return err;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, " %d", int(n));
  HFSUniStr255 renamed = name;
  for (const char* c = suffix; *c && renamed.length < 255; ++c)
    renamed.unicode[renamed.length++] = UniChar(static_cast<unsigned char>(*c));
  FSRef newRef;
  err = FSRenameUnicode(item, renamed.length, renamed.unicode, 0, &newRef);
  if (err == noErr) *item = newRef;
  return err;
}
