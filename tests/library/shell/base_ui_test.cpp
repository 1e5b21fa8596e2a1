// The screen framework: screens made from templates, keyed by class name without "(Clone)",
// prepared once and hidden, found by type, and the back key for the topmost open screen.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "library/screens/base_ui.h"

namespace tarnwick {
namespace {

using namespace engine;

struct Journal {
    std::vector<std::string> lines;
};

// Counts the calls the framework makes, so the tests can read afterwards how often a screen was
// woken, prepared or sent the back key.
class CountingScreen : public BaseScreen {
public:
    Journal* journal = nullptr;
    int awakes = 0, inits = 0, backs = 0;
    void Awake() override { ++awakes; }
    void Init() override {
        ++inits;
        // Runs inside Init, so a container that hid a screen before preparing it would fail here.
        // InitPreparesEveryScreenOnceAndHidesIt checks the other half, that the screen is hidden
        // afterwards.
        EXPECT_TRUE(gameObject()->activeInHierarchy()) << "screens are active until Init";
    }
    void Show() override { gameObject()->SetActive(true); }
    void OnClickBackButton() override { ++backs; }
};
class TitleScreen : public CountingScreen {};
class PlayScreen : public CountingScreen {};
class WinScreen : public CountingScreen {};
class LoseScreen : public CountingScreen {
public:
    bool hidden = false;
    void Hide() override { hidden = true; }  // decides itself; stays open
};

class MainUI : public BaseUI {};

// Each rect value here differs from what the first test expects of a finished screen: centred
// anchors, a 300 by 200 size, z 7 and a scale of 2. A container that left one of them untouched
// would be caught.
template <class T>
Prefab ScreenTemplate(const std::string& name) {
    return Prefab(name, [](GameObject& go) {
        auto* rect = go.AddComponent<RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({300, 200});
        rect->SetLocalPosition({40, 50, 7});
        rect->SetLocalScale({2, 2, 2});
        go.AddComponent<T>();
        go.SetActive(false);  // wakes when the container activates it
    });
}

class BaseUITest : public ::testing::Test {
protected:
    // The object stays inactive while the component is added and its templates are set, because
    // the screens are made when the container wakes. Switching it on last lets that wake-up find
    // the full list.
    MainUI* MakeContainer(std::vector<Prefab> templates) {
        GameObject* go = GameObject::CreateWith<RectTransform>("MainUI");
        go->SetActive(false);
        go->AddComponent<Canvas>();
        auto* ui = go->AddComponent<MainUI>();
        ui->screenPrefabs = std::move(templates);
        go->SetActive(true);
        return ui;
    }
    // The order of this list becomes the order of the children, so WinScreen lies above
    // PlayScreen.
    MainUI* MakeGameContainer() {
        return MakeContainer(
            {ScreenTemplate<TitleScreen>("TitleScreen"), ScreenTemplate<PlayScreen>("PlayScreen"),
             ScreenTemplate<WinScreen>("WinScreen"), ScreenTemplate<LoseScreen>("LoseScreen")});
    }
    Engine engine;
};

TEST_F(BaseUITest, ScreensAreMadeStretchedNamedLikeTheirTemplatesAndAwake) {
    MainUI* ui = MakeGameContainer();
    EXPECT_EQ(ui->Canvas(), ui->GetComponent<Canvas>());
    auto* rect = dynamic_cast<RectTransform*>(ui->transform());
    // The container is resized after its screens exist. Stretched anchors with zero offsets follow
    // the parent, so a screen becomes 720 wide; with the template's centred anchors it would stay
    // at 300.
    rect->SetSizeDelta({720, 1280});
    const char* names[] = {"TitleScreen", "PlayScreen", "WinScreen", "LoseScreen"};
    // Stops the test on a wrong count, before GetChild is asked for a child that is not there.
    ASSERT_EQ(ui->transform()->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        Transform* child = ui->transform()->GetChild(i);
        EXPECT_EQ(child->name(), names[i]);
        auto* screenRect = dynamic_cast<RectTransform*>(child);
        ASSERT_NE(screenRect, nullptr);
        EXPECT_EQ(screenRect->anchorMin(), Vector2(0, 0));
        EXPECT_EQ(screenRect->anchorMax(), Vector2(1, 1));
        EXPECT_EQ(screenRect->offsetMin(), Vector2(0, 0));
        EXPECT_EQ(screenRect->offsetMax(), Vector2(0, 0));
        EXPECT_EQ(screenRect->localScale(), Vector3(1, 1, 1));
        EXPECT_EQ(screenRect->localPosition().z, 0.f);
        EXPECT_FLOAT_EQ(screenRect->rect().width, 720);
        auto* screen = child->GetComponent<CountingScreen>();
        // The template is built inactive, so its one Awake comes from the container switching the
        // screen on.
        EXPECT_EQ(screen->awakes, 1);
        EXPECT_TRUE(child->gameObject()->activeSelf());
    }
}

TEST_F(BaseUITest, InitPreparesEveryScreenOnceAndHidesIt) {
    MainUI* ui = MakeGameContainer();
    ui->Init();
    for (Transform* child : ui->transform()->children()) {
        auto* screen = child->GetComponent<CountingScreen>();
        EXPECT_EQ(screen->inits, 1) << child->name();
        EXPECT_FALSE(child->gameObject()->activeSelf()) << child->name();
    }
}

TEST_F(BaseUITest, GetScreenFindsTheSameObjectByTypeEveryTime) {
    MainUI* ui = MakeGameContainer();
    // Looking up a screen works before Init, since waking the container has already made and
    // registered it.
    PlayScreen* play = ui->GetScreen<PlayScreen>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->gameObject()->name(), "PlayScreen");
    EXPECT_EQ(ui->GetScreen<PlayScreen>(), play);
    ui->Init();
    ui->ShowScreen<WinScreen>();
    EXPECT_TRUE(ui->GetScreen<WinScreen>()->gameObject()->activeSelf());
    EXPECT_FALSE(play->gameObject()->activeSelf());
}

TEST_F(BaseUITest, KeysAreShortClassNames) {
    // PlayScreen sits in an unnamed namespace inside tarnwick; none of that may remain in the key.
    EXPECT_EQ(BaseUI::ScreenKey(typeid(PlayScreen)), "PlayScreen");
    EXPECT_EQ(BaseUI::ScreenKey(typeid(BaseScreen)), "BaseScreen");
}

TEST_F(BaseUITest, BackKeyReachesOnlyTheTopmostOpenScreen) {
    MainUI* ui = MakeGameContainer();
    ui->Init();
    auto* play = ui->GetScreen<PlayScreen>();
    auto* win = ui->GetScreen<WinScreen>();
    ui->OnClickBackButton();  // nothing open: nothing happens
    // The screens are opened directly and not through ShowScreen, so the container has to go by
    // which screens are active at the time of the key press.
    play->Show();
    win->Show();
    ui->OnClickBackButton();
    EXPECT_EQ(win->backs, 1);
    EXPECT_EQ(play->backs, 0);
    // With WinScreen inactive, the same key press falls through to PlayScreen, which had received
    // none so far.
    win->Hide();
    ui->OnClickBackButton();
    EXPECT_EQ(play->backs, 1);
}

TEST_F(BaseUITest, HideOfTheBaseOnlyDeactivatesAndAnOverrideDecides) {
    MainUI* ui = MakeGameContainer();
    auto* title = ui->GetScreen<TitleScreen>();
    // The call goes through the base type and is dispatched virtually: TitleScreen runs the
    // inherited Hide, LoseScreen below runs its own. Init has not run, so both screens are still
    // active beforehand.
    static_cast<BaseScreen*>(title)->Hide();
    EXPECT_FALSE(title->gameObject()->activeSelf());
    auto* lose = ui->GetScreen<LoseScreen>();
    static_cast<BaseScreen*>(lose)->Hide();
    EXPECT_TRUE(lose->hidden);
    EXPECT_TRUE(lose->gameObject()->activeSelf());
}

TEST_F(BaseUITest, TwoTemplatesOfOneClassLeaveTheLaterOneReachable) {
    MainUI* ui =
        MakeContainer({ScreenTemplate<PlayScreen>("PlayA"), ScreenTemplate<PlayScreen>("PlayB")});
    // Both templates give the key PlayScreen, and the second replaces the first in the lookup.
    EXPECT_EQ(ui->GetScreen<PlayScreen>()->gameObject()->name(), "PlayB");
    ui->Init();
    // PlayA can no longer be found by type but is still a child, and Init has to prepare it as
    // well.
    EXPECT_EQ(ui->transform()->GetChild(0)->GetComponent<PlayScreen>()->inits, 1);
}

TEST_F(BaseUITest, UnknownTypesAndScreenlessTemplatesAreReportedNotShown) {
    // Capturing starts before the container is made, because the broken template is reported while
    // the container wakes.
    LogCapture log;
    MainUI* ui = MakeContainer({ScreenTemplate<TitleScreen>("TitleScreen"),
                                Prefab("Broken", [](GameObject& go) { go.SetActive(false); }),
                                ScreenTemplate<PlayScreen>("PlayScreen")});
    EXPECT_TRUE(log.Contains(LogType::Error, "Broken"));
    // Creation stopped at the broken template: the screens before it exist, nothing after.
    EXPECT_NE(ui->GetScreen<TitleScreen>(), nullptr);
    EXPECT_EQ(ui->GetScreen<PlayScreen>(), nullptr);
    // No template gives a WinScreen here, so the request ends in an error that names the class.
    ui->ShowScreen<WinScreen>();
    EXPECT_TRUE(log.Contains(LogType::Error, "WinScreen"));
}

}  // namespace
}  // namespace tarnwick
