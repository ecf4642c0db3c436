// Alerts driven by a headless host's script, as the program runs without a display: keys
// and clicks end them, and a script that ends without choosing does not leave the program
// waiting for ever.
#include <gtest/gtest.h>

#include "tests/toolbox/dialogs/AlertTestSupport.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostScript.h"

namespace alerts_test {
namespace {

struct ScriptCase {
  const char* name;
  const char* script;
  DialogItemIndex expected;
};

class HeadlessAlert : public AlertTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(HeadlessAlert, ScriptChooses) {
  OpenStandardSet();  // at its own bounds: content (100, 100) to (500, 260)
  toolbox::events::SetHostPump(nullptr, nullptr);
  const auto parsed = toolbox::host::ParseHostScript(GetParam().script, "alert", 1280, 800);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  toolbox::host::HeadlessHost host(1280, 800, parsed.script);
  DialogItemIndex item = 0;
  {
    toolbox::host::HostEventBridge bridge(host);
    bridge.onQuit = [] {};
    item = Alert(300, nullptr);
  }
  EXPECT_EQ(item, GetParam().expected);
  EXPECT_TRUE(host.Error().empty()) << host.Error();
  EXPECT_GT(host.PresentCount(), 0);
  toolbox::host::SetActiveHost(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeadlessAlert,
    ::testing::Values(ScriptCase{"Return", "wait 3\nkey return\n", 1},
                      ScriptCase{"Enter", "key enter\n", 1},
                      ScriptCase{"Escape", "key escape\n", 2},
                      ScriptCase{"CommandPeriod", "key . cmd\n", 2},
                      ScriptCase{"ClickOK", "click 445 230\n", 1},
                      ScriptCase{"ClickCancel", "click 360 230\n", 2},
                      ScriptCase{"ClickOther", "click 165 230\n", 4},
                      ScriptCase{"DragOffTheButton", "drag 445 230 445 400 4\nkey escape\n", 2},
                      // Nothing chosen before the script ends: the alert goes as Escape
                      // would make it go.
                      ScriptCase{"ScriptEnds", "wait 5\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace alerts_test
