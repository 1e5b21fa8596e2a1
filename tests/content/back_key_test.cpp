// The back key: the overlay's boxes first in their fixed order, then the shell's action.
#include <functional>

#include "engine/ui/button.h"
#include "library_root_fixture.h"

namespace content {
namespace {

using namespace engine;
using tarnwick::CommonUI;
using tarnwick::GameManager;

// A rate-app flow that only notes what reaches it.
class FakeRateApp : public tarnwick::RateAppScreenBase {
public:
    int shown = 0, backs = 0;
    // The action passed in is dropped, so nothing in these tests can depend on it being called.
    void Show(tarnwick::Action) override {
        ++shown;
        gameObject()->SetActive(true);
    }
    void OnClickBackButton() override {
        ++backs;
        gameObject()->SetActive(false);
    }
};

// One row of the table: how to set up the screen, then what must hold after a single back key.
// Rows are filled by position, so the field order matters.
struct BackCase {
    const char* name;
    std::function<void(CommonUI&)> open;
    int backActions;  // BackButtonAction calls after one back key
    // These are the states after the key press, not before it.
    bool internetOpen, cautionOpen, exitOpen;
    int storePages;  // pages opened
    int rateAppBacks;
};

TEST(BackKeyTest, OneBackKeyPerSituation) {
    const BackCase cases[] = {
        {"nothing open", [](CommonUI&) {}, 1, false, false, false, 0, 0},
        {"caution open",
         [](CommonUI&) { CommonUI::ShowCautionScreen("Ads are not available", ""); }, 0, false,
         false, false, 0, 0},
        {"both boxes open",
         [](CommonUI&) {
             // With both boxes open, one key closes the internet box and leaves the caution box,
             // so each box needs its own press.
             CommonUI::ShowCautionScreen("Ads are not available", "");
             CommonUI::ShowInternetCautionScreen();
         },
         0, false, true, false, 0, 0},
        {"force update", [](CommonUI&) { CommonUI::ShowForceUpdateScreen(); }, 0, false, true,
         false, 1, 0},
        {"exit box", [](CommonUI&) { CommonUI::ShowExitScreen(); }, 1, false, false, true, 0, 0},
        {"rate app",
         [](CommonUI& ui) {
             // The fake is created inactive and assigned before ShowRateAppScreen runs, so that
             // call reaches the fake and its Show activates it.
             auto* go = GameObject::Create("RateAppScreen", ui.transform());
             go->SetActive(false);
             ui.rateAppScreen = go->AddComponent<FakeRateApp>();
             CommonUI::ShowRateAppScreen();
         },
         0, false, false, false, 0, 1},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, so a box left open, as in the exit case, does not carry
        // over into the next.
        LibraryScene scene;
        ASSERT_TRUE(scene.root);
        ScriptedInput input;
        scene.Frames(2);  // past the first frame: the preloaded boxes are hidden
        int backActions = 0;
        GameManager::BackButtonAction = [&] { ++backActions; };
        CommonUI* ui = CommonUI::Instance();
        ASSERT_NE(ui, nullptr);
        c.open(*ui);
        // Opened pages accumulate in application state, so the case is judged by the difference
        // from this count.
        size_t pagesBefore = Application::state().openedUrls.size();
        input.PressKey(KeyCode::Escape);
        // Three frames follow one press. The counts are exact, so a key handled twice would show
        // up as 2 instead of 1.
        scene.Frames(3);
        EXPECT_EQ(backActions, c.backActions);
        EXPECT_EQ(ui->internetCautionScreen->isOpen(), c.internetOpen);
        EXPECT_EQ(ui->cautionScreen->isOpen(), c.cautionOpen);
        EXPECT_EQ(ui->exitScreen->isOpen(), c.exitOpen);
        EXPECT_EQ(Application::state().openedUrls.size() - pagesBefore,
                  static_cast<size_t>(c.storePages));
        // The cast gives null unless the fake was installed, so rateAppBacks is compared only in
        // the rate-app case.
        if (auto* rate = dynamic_cast<FakeRateApp*>(ui->rateAppScreen.get())) {
            EXPECT_EQ(rate->backs, c.rateAppBacks);
        }
    }
}

class BackKeyFixture : public LibraryRootTest {};

TEST_F(BackKeyFixture, WithoutABackActionNothingHappens) {
    Frames(2);
    ScriptedInput input;
    input.PressKey(KeyCode::Escape);
    // Capture starts after the start-up frames, so only errors logged while the key is handled are
    // counted.
    LogCapture log;
    Frames(3);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_FALSE(CommonUI::Instance()->cautionScreen->isOpen());
}

}  // namespace
}  // namespace content
