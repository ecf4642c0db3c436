// Back and forward through the places the browser showed, and forgetting a volume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filedialogs/NavBrowserHistory.h"
#include "framework/LPane.h"
#include "framework/UDebugging.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/base/MacRoman.h"

using filedialogs::NavBrowserHistory;

namespace {

// Place fills only volume, parent folder and name; the defaults -5 and 20 let a test vary one of
// the three at a time, as the duplicate cases do with -6 and 21.
FSSpec Place(const char* name, SInt16 volume = -5, SInt32 parent = 20) {
  FSSpec spec;
  spec.vRefNum = volume;
  spec.parID = parent;
  toolbox::text::StringToPascal(name, spec.name);
  return spec;
}

// The name is a Pascal string: byte 0 holds the length and the characters follow it, so "Projet1"
// is read as the 7 bytes after a length byte of 7.
std::string NameOf(const FSSpec& s) { return std::string(reinterpret_cast<const char*>(s.name + 1), s.name[0]); }

// Browser logs each shown spec by name, in order, and hands the history its back and forward
// panes; setting withBack or withForward to false makes the lookup return null, as a missing
// control would.
class Browser : public NavBrowserHistory::Host {
 public:
  void SetSpec(const FSSpec& spec) override { shown.push_back(NameOf(spec)); }
  LPane* FindHistoryPane(SInt32 id) override {
    // Only ids 6 and 7 are answered; any other id gets null.
    if (id == 6) return withBack ? &back : nullptr;
    if (id == 7) return withForward ? &forward : nullptr;
    return nullptr;
  }
  std::vector<std::string> shown;
  LPane back, forward;
  bool withBack = true, withForward = true;
};

// A browser whose control reports every target it is given as a change of target, which
// the browser records, as a control that tells programmatic changes would.
class ReportingBrowser : public Browser {
 public:
  // This calls back into the history while the history is itself showing a place, which is the
  // reentry the last history test expects to record nothing.
  void SetSpec(const FSSpec& spec) override {
    Browser::SetSpec(spec);
    if (history) history->TheNewSpec(spec);
  }
  NavBrowserHistory* history = nullptr;
};

class NavBrowserHistoryTest : public ::testing::Test {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const FSSpec& s : history.Entries()) names.push_back(NameOf(s));
    return names;
  }
  // Position is the 1-based index of the current entry and 0 when there is none; the three checks
  // pin it together with both panes' enabled states.
  void Expect(SInt32 position, bool backOn, bool forwardOn) {
    EXPECT_EQ(history.Position(), position);
    EXPECT_EQ(bool(browser.back.IsEnabled()), backOn);
    EXPECT_EQ(bool(browser.forward.IsEnabled()), forwardOn);
  }
  Browser browser;
  // browser is declared before history, so it is already constructed when history is given a
  // reference to it.
  NavBrowserHistory history{browser};
};

// Trace: A, B, C leave position 3; two backs reach position 1 and show A; visiting D then drops B
// and C, the entries ahead, and appends D, giving two entries.
TEST_F(NavBrowserHistoryTest, VisitGoBackAndVisitAgain) {
  history.SetFSSpec(Place("A"));
  history.SetFSSpec(Place("B"));
  history.SetFSSpec(Place("C"));
  Expect(3, true, false);
  history.ThePreviousSpec();
  history.ThePreviousSpec();
  Expect(1, false, true);
  EXPECT_EQ(browser.shown.back(), "A");
  history.SetFSSpec(Place("D"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "D"}));
  Expect(2, true, false);
  EXPECT_EQ(history.Count(), 2);
}

// Only an exact match of volume, folder and whole name counts as the current place; each case
// starts a fresh history at "Projet1".
TEST_F(NavBrowserHistoryTest, TheCurrentPlaceIsNotRecordedTwice) {
  struct Case {
    FSSpec second;
    bool recorded;
  };
  const Case cases[] = {
      {Place("Projet1"), false},
      {Place("Projet2"), true},          // differs in its last character
      {Place("Projet1", -6), true},      // another volume
      {Place("Projet1", -5, 21), true},  // another folder
      {Place("Projet"), true},           // a shorter name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.second));
    // A new browser and history per case keeps the counts of one case out of the next.
    Browser b;
    NavBrowserHistory h(b);
    h.SetFSSpec(Place("Projet1"));
    h.SetFSSpec(c.second);
    EXPECT_EQ(h.Count(), c.recorded ? 2 : 1);
    EXPECT_EQ(b.shown.size(), c.recorded ? 2u : 1u);
  }
}

// Back at position 1 still lowers the position to 0 without showing anything; forward from 0 then
// returns to entry 1 and shows A.
TEST_F(NavBrowserHistoryTest, BackAtTheStartAndForwardAgain) {
  history.SetFSSpec(Place("A"));
  history.SetFSSpec(Place("B"));
  history.ThePreviousSpec();
  size_t shownBefore = browser.shown.size();
  history.ThePreviousSpec();  // back is disabled, but invoked anyway
  Expect(0, false, true);
  EXPECT_EQ(browser.shown.size(), shownBefore);
  history.TheNextSpec();
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(browser.shown.back(), "A");
  EXPECT_TRUE(browser.back.IsEnabled());
  history.TheNextSpec();
  Expect(2, true, false);
  EXPECT_EQ(browser.shown.back(), "B");
  history.TheNextSpec();  // nothing further
  Expect(2, true, false);
}

// On an empty history, back leaves the position at 0 and calls no show.
TEST_F(NavBrowserHistoryTest, BackOnAnEmptyHistory) {
  history.ThePreviousSpec();
  EXPECT_EQ(history.Position(), 0);
  EXPECT_TRUE(browser.shown.empty());
}

// A(-5), B(-6), C(-5) with B current at 2: dropping -5 removes A and C, B becomes entry 1 and is
// shown again; dropping -6 empties the history; -7 then finds nothing to show.
TEST_F(NavBrowserHistoryTest, ForgettingAVolume) {
  history.SetFSSpec(Place("A", -5));
  history.SetFSSpec(Place("B", -6));
  history.SetFSSpec(Place("C", -5));
  history.ThePreviousSpec();  // position 2, B
  browser.shown.clear();
  history.DelRefNum(-5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(browser.shown, (std::vector<std::string>{"B"}));
  browser.shown.clear();
  history.DelRefNum(-6);
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(history.Position(), 0);
  EXPECT_TRUE(browser.shown.empty());  // the browser keeps its last listing
  history.DelRefNum(-7);
  EXPECT_TRUE(browser.shown.empty());
}

// With either pane missing, each of the three calls throws LException and the history stays empty
// at position 0.
TEST_F(NavBrowserHistoryTest, MissingControlsStopBeforeAnythingChanges) {
  struct Case {
    bool back, forward;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    Browser b;
    b.withBack = c.back;
    b.withForward = c.forward;
    NavBrowserHistory h(b);
    UDebugging::ClearRecordedThrowAlerts();
    EXPECT_THROW(h.TheNewSpec(Place("A")), LException);
    EXPECT_THROW(h.ThePreviousSpec(), LException);
    EXPECT_THROW(h.TheNextSpec(), LException);
    EXPECT_EQ(h.Position(), 0);
    EXPECT_EQ(h.Count(), 0);
  }
}

// Every show is fed back as TheNewSpec, so the count of 3 holding through back, forward and
// DelRefNum proves those echoes are ignored.
TEST_F(NavBrowserHistoryTest, TheTargetChangesOfItsOwnShowsAreNotRecordedAgain) {
  ReportingBrowser b;
  NavBrowserHistory h(b);
  b.history = &h;
  h.SetFSSpec(Place("A"));
  h.SetFSSpec(Place("B"));
  h.SetFSSpec(Place("C"));
  EXPECT_EQ(h.Count(), 3);
  h.ThePreviousSpec();  // shows B: its target change is no new entry
  h.ThePreviousSpec();
  EXPECT_EQ(h.Position(), 1);
  EXPECT_EQ(h.Count(), 3);
  h.TheNextSpec();
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(h.Count(), 3);
  // -9 matches no entry, so nothing is removed, yet the current entry is shown again.
  h.DelRefNum(-9);  // another volume: B is shown again, nothing recorded
  EXPECT_EQ(h.Count(), 3);
  EXPECT_EQ(b.shown.back(), "B");
  // A target change of the user's while the current entry is shown records nothing new.
  h.TheNewSpec(Place("B"));
  EXPECT_EQ(h.Count(), 3);
  // At position 2 of 3, E drops C and is appended after B.
  h.TheNewSpec(Place("E"));
  std::vector<std::string> names;
  for (const FSSpec& s : h.Entries()) names.push_back(NameOf(s));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "E"}));
}

// A file, an alias of a file or a dead alias is recorded as its folder, an alias of a folder under
// its own name; both entry points record alike, but only SetFSSpec shows.
TEST_F(NavBrowserHistoryTest, FilesAreRecordedAsTheFolderThatHoldsThem) {
  using toolbox::files::testing::TempVolume;
  TempVolume vol;
  vol.MakeFolder("Docs/Sub");
  vol.MakeFile("Docs/note.txt", "n");
  vol.MakeFile("top.txt", "t");
  vol.MakeLink("Docs/toNote", vol.Path("Docs/note.txt"));
  vol.MakeLink("Docs/toSub", vol.Path("Docs/Sub"));
  vol.MakeLink("Docs/dead", vol.Path("Docs/nowhere"));
  struct Case {
    const char* place;
    const char* recorded;  // the name of the entry
  };
  const Case cases[] = {
      {"Docs/Sub", "Sub"},
      {"Docs/note.txt", "Docs"},
      {"Docs/toNote", "Docs"},  // an alias of a file
      {"Docs/toSub", "toSub"},  // an alias of a folder is a folder
      {"top.txt", "TestVol"},
      {"Docs/dead", "Docs"},  // a dead alias is a file of its folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    for (bool bySetFSSpec : {true, false}) {
      Browser b;
      NavBrowserHistory h(b);
      // The true branch records and shows; the false branch only records.
      bySetFSSpec ? h.SetFSSpec(vol.Spec(c.place)) : h.TheNewSpec(vol.Spec(c.place));
      ASSERT_EQ(h.Count(), 1);
      EXPECT_EQ(NameOf(h.Entries()[0]), c.recorded);
      if (bySetFSSpec) {
        EXPECT_EQ(b.shown, (std::vector<std::string>{c.recorded}));
      }
    }
  }
  // A file in the folder shown records nothing new.
  Browser b;
  // Docs is current, so a file inside it resolves to Docs, whether reported or set, and adds
  // neither an entry nor a show.
  NavBrowserHistory h(b);
  h.SetFSSpec(vol.Spec("Docs"));
  h.TheNewSpec(vol.Spec("Docs/note.txt"));
  h.SetFSSpec(vol.Spec("Docs/note.txt"));
  EXPECT_EQ(h.Count(), 1);
  EXPECT_EQ(b.shown.size(), 1u);
}

// A volume number is recorded as the volume's root: its name and the root parent id fsRtParID.
TEST_F(NavBrowserHistoryTest, AVolumeNumberShowsAndRecordsItsRoot) {
  toolbox::files::testing::TempVolume vol("Disque");
  history.SetVRefNum(vol.VRefNum());
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(NameOf(history.Entries()[0]), "Disque");
  EXPECT_EQ(SInt32(history.Entries()[0].parID), fsRtParID);
  EXPECT_EQ(browser.shown, (std::vector<std::string>{"Disque"}));
  // Neither number names a mounted volume, and 100000 lies beyond the SInt16 range, yet neither
  // adds an entry.
  for (SInt32 unknown : {SInt32(-30000), SInt32(100000)}) {
    history.SetVRefNum(unknown);
    EXPECT_EQ(history.Count(), 1);
  }
}

}  // namespace
