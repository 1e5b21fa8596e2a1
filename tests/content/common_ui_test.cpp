// The overlay's boxes with their fixed texts and callbacks, and the position conversions between
// the world, the screen and the overlay canvas.
#include "content/screens/overlay_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "library/shell/device_manager.h"
#include "library_root_fixture.h"

namespace content {
namespace {

using namespace engine;
using tarnwick::CautionScreen;
using tarnwick::CommonUI;
using tarnwick::DeviceManager;

// Opens the overlay's message boxes through CommonUI's static calls, presses their buttons and
// checks texts, visibility and callbacks, then checks the position conversions. The first fixture
// works on the library root after one frame and reads the boxes from the CommonUI instance.
// Callbacks write to local counters and journals, so the order of closing and calling can be seen.
// The second fixture makes its own engine and fixes the screen at 1080 x 1920 before the root is
// built, since each expected number follows from that size.
class CommonUITest : public LibraryRootTest {
protected:
    void SetUp() override {
        LibraryRootTest::SetUp();
        Frames(1);  // the preloaded boxes are hidden again
        ui = CommonUI::Instance();
        ASSERT_NE(ui, nullptr);
    }
    // Reads the object's own flag only, so a hidden parent does not count here.
    static bool Visible(const Ref<Text>& text) { return text->gameObject()->activeSelf(); }
    CommonUI* ui = nullptr;
};

TEST_F(CommonUITest, TheGeneralBoxShowsTitleAndAnEmptyVisibleBody) {
    CommonUI::ShowCautionScreen("Ads are not available", "");
    CautionScreen* box = ui->cautionScreen.get();
    EXPECT_TRUE(box->isOpen());
    EXPECT_TRUE(Visible(box->head));
    EXPECT_EQ(box->head->text(), "Ads are not available");
    EXPECT_TRUE(Visible(box->body));
    EXPECT_EQ(box->body->text(), "");
    EXPECT_FALSE(box->noButton);
}

TEST_F(CommonUITest, TheAdBoxNeedsANetwork) {
    // No box has been opened yet in this test, so a closed box below means that the call itself
    // refused.
    Application::state().reachability = NetworkReachability::NotReachable;
    CommonUI::ShowAdCautionScreen();
    EXPECT_FALSE(ui->cautionScreen->isOpen());
    for (auto r : {NetworkReachability::ReachableViaCarrierDataNetwork,
                   NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Application::state().reachability = r;
        CommonUI::ShowAdCautionScreen();
        EXPECT_TRUE(ui->cautionScreen->isOpen());
        EXPECT_EQ(ui->cautionScreen->head->text(), CommonUI::adCautionHead);
        EXPECT_EQ(ui->cautionScreen->body->text(), CommonUI::adCautionBody);
        // OK is pressed between the passes, so that the second isOpen check is not met by the box
        // of the first.
        ui->cautionScreen->OnClickOkButton();
    }
}

TEST_F(CommonUITest, TheNoConnectionBoxHidesBothTextsAndKeepsItsOwnMessage) {
    CommonUI::ShowInternetCautionScreen();
    CautionScreen* box = ui->internetCautionScreen.get();
    EXPECT_TRUE(box->isOpen());
    EXPECT_FALSE(Visible(box->head));
    EXPECT_FALSE(Visible(box->body));
    // The message is a child object of this box, apart from head and body, and so stays up while
    // both are hidden.
    Transform* message = box->transform()->Find("Panel/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->gameObject()->activeInHierarchy());
    EXPECT_EQ(message->GetComponent<Text>()->text(), kNoConnectionMessage);
}

TEST_F(CommonUITest, TheExitBoxNamesTheProductAndItsButtonsQuitOrClose) {
    CommonUI::ShowExitScreen();
    CautionScreen* box = ui->exitScreen.get();
    EXPECT_EQ(box->head->text(), "Quit Stick Fighter?");
    EXPECT_EQ(box->body->text(), "Would you like to quit the game?");
    ASSERT_TRUE(box->noButton);
    EXPECT_TRUE(box->noButton->gameObject()->activeSelf());
    box->noButton->Press();
    EXPECT_FALSE(box->isOpen());
    // Checked before OK is ever pressed: No must close the box without asking the engine to quit.
    EXPECT_FALSE(scene.engine.quitRequested());

    CommonUI::ShowExitScreen();
    box->okButton->Press();
    EXPECT_FALSE(box->isOpen());
    EXPECT_TRUE(scene.engine.quitRequested());
}

TEST_F(CommonUITest, ForceUpdateCannotBeDismissed) {
    int pages = 0;
    // The hook is static while the lambda refers to the local counter, so it has to be cleared
    // before this test returns.
    CommonUI::openProductPage = [&] { ++pages; };
    CommonUI::ShowForceUpdateScreen();
    CautionScreen* box = ui->cautionScreen.get();
    EXPECT_EQ(box->head->text(), CommonUI::forceUpdateHead);
    EXPECT_EQ(box->body->text(), CommonUI::forceUpdateBody);
    box->okButton->Press();
    EXPECT_EQ(pages, 1);
    // The box stays open after OK, which is why the second press below needs no new Show call.
    EXPECT_TRUE(box->isOpen());
    CommonUI::openProductPage = nullptr;
    // Without the publishing data the store page of the application's identifier opens.
    box->okButton->Press();
    // Fatal on an empty list, because back() below needs at least one element.
    ASSERT_FALSE(Application::state().openedUrls.empty());
    EXPECT_EQ(Application::state().openedUrls.back(),
              "market://details?id=" + Application::identifier());
}

TEST_F(CommonUITest, ButtonsCloseFirstThenRunTheirCallbackAndShortFormsKeepTheTexts) {
    CautionScreen* box = ui->exitScreen.get();
    std::vector<std::string> journal;
    // The OK callback records whether the box is open at the moment it runs: "ok closed" in the
    // journal shows that closing comes first. The final true brings up the No button, which the
    // call without it further down leaves hidden.
    box->Show(
        "Title", "Text", [&] { journal.push_back(box->isOpen() ? "ok open" : "ok closed"); },
        [&] { journal.push_back("no"); }, true);
    box->okButton->Press();
    // Replaces the OK callback only. "second ok" never reaches the journal, since the next Show
    // replaces it before OK is pressed again.
    box->Show([&] { journal.push_back("second ok"); });
    EXPECT_EQ(box->head->text(), "Title");
    EXPECT_TRUE(box->noButton->gameObject()->activeSelf());
    box->noButton->Press();  // the short form left the No callback in place
    box->Show([&] { journal.push_back("third ok"); }, nullptr);
    box->noButton->Press();  // an empty callback replaces it
    // Two entries from three presses: OK gave "ok closed", the first No gave "no", and the second
    // No ran the empty callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"ok closed", "no"}));
    // A missing title hides the head, unlike the empty body string in the first test, which leaves
    // its text visible.
    box->Show(std::nullopt, "Body only");
    EXPECT_FALSE(Visible(box->head));
    EXPECT_FALSE(box->noButton->gameObject()->activeSelf());
    box->okButton->Press();  // the full form cleared the callbacks
    // Still two: "third ok" was set but the full form dropped it before this press.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(CommonUITest, BlindShowsAndHides) {
    CommonUI::ShowBlind();
    EXPECT_TRUE(ui->blind->activeSelf());
    CommonUI::HideBlind();
    EXPECT_FALSE(ui->blind->activeSelf());
}

// The overlay on a 1080 x 1920 screen: reference width 720 matched, so 1.5 pixels per unit.
class OverlayGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the root is built and its canvases are laid out. 1080 / 720 gives the scale
        // of 1.5, and 1920 / 1.5 a canvas height of 1280.
        Screen::SetResolution(1080, 1920);
        Application::state().dpi = 480;
        platform::Device::services().localeCountry = "US";
        root = BuildLibraryRoot();
        // Lays the canvases out at once, as no frame is run in this fixture.
        Canvas::ForceUpdateCanvases();
    }
    // Declared before root, so it is destroyed after it: the reference is released while the
    // engine still exists.
    Engine engine;
    Ref<GameObject> root;
};

TEST_F(OverlayGeometryTest, SizesAndDeviceConversions) {
    EXPECT_FLOAT_EQ(CommonUI::CanvasHeight(), 720.f * 1920 / 1080);
    Vector2 size = CommonUI::RectSize();
    EXPECT_FLOAT_EQ(size.x, 720);
    EXPECT_FLOAT_EQ(size.y, 1280);
    EXPECT_FLOAT_EQ(DeviceManager::ConvertCanvasToScreenX(100), 150);
    EXPECT_FLOAT_EQ(DeviceManager::ConvertCanvasToScreenY(100), 150);
    EXPECT_FLOAT_EQ(DeviceManager::ConvertScreenToCanvas(150), 100);
    EXPECT_FLOAT_EQ(DeviceManager::ScaleCanvasLengthReferenceToDevice(640), 640);
    // Density-independent pixels count 160 to the inch: 160 dp is one inch, which is 480 pixels at
    // 480 dpi.
    EXPECT_FLOAT_EQ(DeviceManager::ConvertDpToPx(160), 480);
}

TEST_F(OverlayGeometryTest, ScreenAndCanvasPositionsAreInverse) {
    // The helper rect counts canvas units from the lower-left corner.
    Vector2 canvasPos = CommonUI::GetCanvasPosByScreenPos({540, 960});
    // The screen's centre: 540 / 1.5 = 360 and 960 / 1.5 = 640.
    EXPECT_NEAR(canvasPos.x, 360, 1e-3);
    EXPECT_NEAR(canvasPos.y, 640, 1e-3);
    Vector3 screenPos = CommonUI::GetScreenPosByCanvasPos({100, 200});
    EXPECT_NEAR(screenPos.x, 150, 1e-3);
    EXPECT_NEAR(screenPos.y, 300, 1e-3);
    // World x and y on the overlay equal screen pixels, so (100, 200) gives (150, 300) here as
    // well.
    Vector3 world = CommonUI::CanvasToWorldPos({100, 200});
    EXPECT_NEAR(world.x, screenPos.x, 1e-4);
    EXPECT_NEAR(world.y, screenPos.y, 1e-4);
}

TEST_F(OverlayGeometryTest, WorldPointsGoThroughTheMainCamera) {
    EXPECT_EQ(CommonUI::WorldToCanvasPos({1, 2, 3}), Vector2(0, 0));  // no camera yet
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetPosition({0, 0, -10});
    // With the camera at z = -10, the first two points lie in front of it and the last, at z =
    // -20, behind.
    for (Vector3 point : {Vector3{0, 0, 0}, Vector3{2, -1, 5}, Vector3{1, 1, -20}}) {
        Vector3 screen = camera->WorldToScreenPoint(point);
        Vector2 canvas = CommonUI::WorldToCanvasPos(point);
        // Behind the camera too: the reference goes to the camera's screen point.
        EXPECT_NEAR(canvas.x, screen.x / 1.5f, 1e-2) << point.z;
        EXPECT_NEAR(canvas.y, screen.y / 1.5f, 1e-2) << point.z;
    }
}

TEST_F(OverlayGeometryTest, StandardCanvasPosIsThePlaceInTheRectsOwnCanvas) {
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("GameCanvas");
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    // Scaling with the screen from 720 x 1280 gives 1.5 on both axes, so this canvas too is 720 x
    // 1280 units.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    GameObject* group = GameObject::CreateWith<RectTransform>("Group", canvasObject->transform());
    auto* groupRect = static_cast<RectTransform*>(group->transform());
    // Both anchors in the lower-left corner make the anchored position count from the canvas's
    // corner.
    groupRect->SetAnchors({0, 0}, {0, 0});
    groupRect->SetAnchoredPosition({200, 300});
    GameObject* leaf = GameObject::CreateWith<RectTransform>("Leaf", group->transform());
    auto* leafRect = static_cast<RectTransform*>(leaf->transform());
    // The leaf keeps its default anchors, so its offset counts from the group's centre: 200 + 10
    // and 300 + 20.
    leafRect->SetAnchoredPosition({10, 20});
    Canvas::ForceUpdateCanvases();
    CommonUI* ui = CommonUI::Instance();
    Vector2 pos = CommonUI::GetStandardCanvasPos(leafRect);
    // The group's pivot (its centre, size 100) lies at (200, 300); the leaf 10, 20 from it.
    EXPECT_NEAR(pos.x, 210, 1e-2);
    EXPECT_NEAR(pos.y, 320, 1e-2);
    // Though the rect belongs to another canvas, the shared reference must hang under the overlay
    // after the call.
    EXPECT_EQ(ui->canvasPosReference->parent(), ui->transform());
}

}  // namespace
}  // namespace content
