/*
 * Plays the game stage by stage through simulated taps and drags, steered by a plan checked
 * against the stage and pose tables. Play runs PlayStage once per stage. PlayStage is a loop that
 * looks at the screen afresh on each pass, does at most one thing (close an interruption, fire the
 * gauge, pick a tile, pose, press START) and starts over, until a result screen hands control to
 * TakeResult. Touches are sent only to points where a raycast finds the wanted element on top, so
 * a covered button is waited for instead of pressed through. Loops are bounded by deadlines or try
 * counts, and the tap counts in taps_ last for one stage, shared by the menu and its result
 * screens.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "content/fighter/pose_table.h"
#include "content/level/stage_table.h"
#include "content/screens/consent_dialog_builder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/fighter/actor.h"
#include "fight/level/stage.h"
#include "fight/level/world.h"
#include "fight/posing/actor_control_set.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/actor_handle_ui_set.h"
#include "fight/posing/pose_editor.h"
#include "fight/props/pendulum.h"
#include "game/flow/main_scene.h"
#include "game/popups/reward_popup.h"
#include "game/popups/skin_result_popup.h"
#include "game/screens/fire_guage.h"
#include "game/screens/lose_screen.h"
#include "game/screens/play_screen.h"
#include "game/screens/title_contents.h"
#include "game/screens/win_screen.h"
#include "game/shop/ad_button.h"
#include "game/shop/weapon_panel.h"
#include "game/shop/weapon_select.h"
#include "library/screens/caution_screen.h"
#include "library/screens/rate_app_box.h"
#include "library/screens/rate_app_screen.h"
#include "library/ui/common_ui.h"
#include "platform/outside/test_ad_overlay.h"

namespace app {
namespace {

using engine::Vector2;
using engine::Vector3;

// How near the middle the catapult gauge's needle must be for the press (degrees).
constexpr float kNeedleWindow = 4;
// A handle within this distance of its goal (world units) is where the pose wants it.
constexpr float kPoseTolerance = 0.03f;
// A drag may fall short of its goal, so Pose measures again after each one and drags the rest.
// After the third try it moves on to the next handle without failing.
constexpr int kDragAttempts = 3;
constexpr float kDragSeconds = 0.25f;
// Taps of one button within a stage before the player gives up on it (an ad that never loads).
constexpr int kTapsPerButton = 3;
// Longest wait for a pendulum to turn before START is pressed anyway (a weight at rest).
constexpr double kSwingWait = 4;

// Null counts as not shown in both overloads, so the result of a get() or a component lookup can
// be passed without a check of its own.
bool Shown(const engine::GameObject* go) {
    return go && go->activeInHierarchy();
}
bool Shown(const engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

// The centre of a UI element on the screen, false when it is not on it.
bool ScreenCentre(const engine::Transform* t, Vector2& screen) {
    // A transform that is not a RectTransform, or has no canvas above it, has no place on the
    // screen here. GrabPoint relies on this: once ScreenCentre has succeeded, its own cast of the
    // same transform cannot give null.
    auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    if (!rect) return false;
    const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas) return false;
    const engine::Canvas* root = canvas->rootCanvas();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre even for a rotated
    // element.
    const auto corners = rect->GetWorldCorners();
    screen = engine::RectTransformUtility::WorldToScreenPoint(root ? root->eventCamera() : nullptr,
                                                              (corners[0] + corners[2]) * 0.5f);
    // The bounds are inclusive. `screen` has been written by now even when the answer is false, so
    // callers use it only after true.
    return screen.x >= 0 && screen.y >= 0 && screen.x <= engine::Screen::width() &&
           screen.y <= engine::Screen::height();
}

// Whether a touch at `at` would reach `t` first (nothing drawn above it there).
bool Reaches(Vector2 at, const engine::Transform* t) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !t) return false;
    // Only the first hit matters, as that is what a touch would land on. Hits further back do not
    // count, even if `t` is among them.
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(at);
    if (hits.empty() || !hits.front().gameObject) return false;
    // The hit is often a child of the wanted element, such as the label or picture on a button, so
    // the walk goes up through the parents and accepts `t` anywhere on the way.
    for (const engine::Transform* h = hits.front().gameObject->transform(); h; h = h->parent())
        if (h == t) return true;
    return false;
}

// Where a touch reaches `t`: its centre, when nothing covers it there.
bool TouchPoint(const engine::Transform* t, Vector2& at) {
    // The order matters: ScreenCentre fills `at`, which Reaches then tests.
    return ScreenCentre(t, at) && Reaches(at, t);
}

// A point of `t` a finger can reach, its centre first and then points around it, as a player
// grabs a handle by the part that shows.
bool GrabPoint(const engine::Transform* t, Vector2& at) {
    // The centre goes into a local, so unlike TouchPoint this leaves the caller's `at` alone on
    // failure. An element whose centre is off the screen is refused even if an edge of it shows.
    Vector2 centre;
    if (!ScreenCentre(t, centre)) return false;
    auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    const auto corners = rect->GetWorldCorners();
    const engine::Canvas* root = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    engine::Camera* camera =
        root && root->rootCanvas() ? root->rootCanvas()->eventCamera() : nullptr;
    const Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    // `b - a` spans the whole element, so 0.35 of it puts the outer points at 70% of the way from
    // the centre to the edge. For a handle 100 pixels wide they lie 35 pixels from the centre, 15
    // inside the border.
    const Vector2 half = (b - a) * 0.35f;
    const Vector2 offsets[] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                               {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    // The first point that reaches wins, and the centre has offset zero, so an uncovered handle is
    // grabbed in its middle.
    for (const Vector2& o : offsets) {
        const Vector2 p(centre.x + o.x * half.x, centre.y + o.y * half.y);
        if (Reaches(p, t)) {
            at = p;
            return true;
        }
    }
    return false;
}

// Includes the null and visibility checks of Shown, so a null button is simply not pressable.
bool Pressable(const engine::Button* b) {
    return Shown(b) && b->IsInteractable();
}

// The text goes into the line printed for the stage. The tower is mentioned for normal stages
// only; the other kinds give the same word with or without one.
std::string KindOf(const fight::World& world) {
    switch (world.GetCurrentStageType()) {
        case fight::StageType::Bonus:
            return "bonus";
        case fight::StageType::Vip:
            return "vip";
        case fight::StageType::Boss:
            return "boss";
        case fight::StageType::Normal:
            return world.isTowerStage ? "normal with tower" : "normal";
        case fight::StageType::None:
            break;
    }
    return "none";
}

// The result is the key PlayStage looks up in the plan, so it has to match the names in the stage
// table. Cutting at the first space or bracket turns "Hill(Clone)" and "Hill (1)" both into
// "Hill", which also means a template name must contain neither character.
std::string TemplateOf(const fight::World& world) {
    const fight::Stage* stage = world.GetCurrentStage();
    if (!stage) return "";
    std::string name = stage->gameObject()->name();
    // Built stages may carry a suffix of the scene's own ("(Clone)" and the like).
    if (const auto space = name.find_first_of(" ("); space != std::string::npos) name.resize(space);
    return name;
}

}  // namespace

// ---- The plan ----

const AutoplayPlan::Entry* AutoplayPlan::For(const std::string& templateName) const {
    // The pointer points into the map, so it is good only as long as the plan lives and its entry
    // is not removed.
    const auto it = byTemplate.find(templateName);
    return it == byTemplate.end() ? nullptr : &it->second;
}

bool AutoplayPlan::Parse(const std::string& text, AutoplayPlan& plan, ScriptError& error) {
    // The plan is emptied first, so nothing from an earlier parse survives. On failure it holds
    // the lines read before the bad one, and the caller should not play it.
    plan = AutoplayPlan{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in an error is the one an editor
        // shows.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string name;
        // Skips lines that are empty, or were nothing but a comment before the cut above.
        if (!(words >> name)) continue;
        // The word "pose" is reserved: a stage template of that name could not be given a line.
        if (name == "pose") {
            // Only blanks can stand before the first word, so the first "pose" found is the
            // keyword itself, and the pose parser gets what follows it. A bad line shows as a
            // count other than one.
            const content::PoseTable one =
                content::PoseTable::Parse(line.substr(line.find("pose") + 4));
            if (one.poses.size() != 1) {
                error = {number, "a pose line is not in the pose table's format: " + line};
                return false;
            }
            plan.poses.poses.insert(one.poses.begin(), one.poses.end());
            continue;
        }
        Entry entry;
        std::string tile;
        // Digits only, so a sign is refused, and two at most, so std::stoi cannot overflow or
        // throw. "7" and "12" pass, while "-1" and "100" are errors. Whether the stage really has
        // that many tiles is left to PlayStage, which clamps the index.
        if (!(words >> tile) || tile.find_first_not_of("0123456789") != std::string::npos ||
            tile.size() > 2) {
            error = {number, "the weapon tile must be a small number: " + line};
            return false;
        }
        entry.tile = std::stoi(tile);
        // The remaining words are the poses in round order: "Hill 2 up down" gives tile 2, then
        // "up" for the first round and "down" from the second on.
        for (std::string pose; words >> pose;)
            entry.poses.push_back(pose);
        if (entry.poses.empty()) {
            error = {number, "a pose name is missing: " + line};
            return false;
        }
        // A repeated template is an error instead of a silent override, so it is always clear
        // which line is in force.
        if (plan.byTemplate.count(name)) {
            error = {number, "a second line for the template " + name};
            return false;
        }
        plan.byTemplate[name] = entry;
    }
    return true;
}

bool AutoplayPlan::Covers(const std::vector<std::string>& templates,
                          const content::PoseTable& table, ScriptError& error) const {
    // Missing templates are gathered and reported in one message, so a plan can be completed in
    // one go. The checks further down stop at the first problem.
    std::vector<std::string> missing;
    for (const std::string& name : templates)
        if (!byTemplate.count(name)) missing.push_back(name);
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing)
            list += (list.empty() ? "" : " ") + name;
        error = {0, "no line for the stage templates " + list};
        return false;
    }
    for (const auto& [name, entry] : byTemplate) {
        if (std::find(templates.begin(), templates.end(), name) == templates.end()) {
            // Catches a misspelt name, which would otherwise sit in the plan and never be used.
            error = {0, "the stage table has no template " + name};
            return false;
        }
        // Pose names are accepted from the same two places where Pose looks them up, so a plan
        // that passes does not fail halfway through a run over an unknown name.
        for (const std::string& pose : entry.poses)
            if (!poses.Find(pose) && !table.Find(pose)) {
                error = {0, "the pose \"" + pose + "\" of " + name + " is not in the pose table"};
                return false;
            }
    }
    return true;
}

bool AutoplayPlan::Load(const std::string& path, AutoplayPlan& plan, ScriptError& error) {
    std::ifstream file(path);
    if (!file) {
        error = {0, "cannot read the plan " + path};
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The text is parsed before the tables are loaded, so a syntax error is reported first and
    // with its line number.
    if (!Parse(text.str(), plan, error)) return false;
    const content::StageTable stages = content::StageTable::Load();
    std::vector<std::string> templates;
    // All four lists are joined, since the plan does not separate the kinds and needs a line for
    // bonus, VIP and boss templates as well.
    for (const auto* kind : {&stages.normal, &stages.bonus, &stages.vip, &stages.boss})
        for (const content::StageTemplateData& s : *kind)
            templates.push_back(s.name);
    return plan.Covers(templates, content::PoseTable::Load(), error);
}

// ---- The player ----

struct AutoPlayer::Outcome {
    // PlayStage fills in the level, kind and template until START is first pressed, and TakeResult
    // sets the result. After an early failure some fields still have their defaults, so the error
    // line can show level 0.
    int level = 0;
    std::string kind;
    std::string templateName;
    std::string result;  // "won", "lost", "draw"
};

// The engine and both streams are kept as references and must outlive the player.
AutoPlayer::AutoPlayer(engine::Engine& engine, ScriptHost host, std::ostream& out,
                       std::ostream& err)
    : engine_(engine), out_(out), err_(err), player_(engine, std::move(host), out, err) {}

AutoPlayer::~AutoPlayer() = default;

int AutoPlayer::Play(int stages, const AutoplayPlan& plan) {
    // Zero or fewer stages plays nothing and returns kDone.
    for (int i = 0; i < stages; ++i) {
        Outcome outcome;
        std::string why;
        if (!PlayStage(plan, outcome, why)) {
            err_ << "autoplay: stage " << (i + 1) << " (level " << outcome.level << "): " << why
                 << "; visible texts:";
            for (const std::string& t : player_.VisibleTexts())
                err_ << " \"" << t << "\"";
            err_ << std::endl;
            return kFailed;
        }
        // Printed before the result is judged, so a lost or drawn stage gets its line too.
        // std::endl flushes, so the progress can be followed while the run goes on.
        out_ << "level " << outcome.level << ", " << outcome.kind << ", " << outcome.result
             << ", gold " << game::PlayerPrefsManager::GetGold() << std::endl;
        // Playing on would repeat the same stage with the same plan.
        if (outcome.result != "won") {
            err_ << "autoplay: stage " << (i + 1) << " (level " << outcome.level << ", "
                 << outcome.templateName << ") was not won: " << outcome.result << std::endl;
            return kNotWon;
        }
    }
    return kDone;
}

// Called first on every pass of both loops. True means this pass has been spent on a tap or a
// frame and the caller must look at the screen again; false means nothing was done here.
bool AutoPlayer::Interruption() {
    // A full-screen test ad: watched to the end, then closed.
    if (auto* overlay = engine_.FindObjectOfType<platform::TestAdOverlay>();
        overlay && overlay->fullScreenShown()) {
        Vector2 at;
        // Until the countdown reads "Done" and the close button can be reached, the ad only gets
        // frames. Returning true meanwhile keeps the caller from touching the game beneath it.
        const std::string& left = overlay->countdownText();
        if (left == "Done" && Shown(overlay->closeButton()) &&
            TouchPoint(overlay->closeButton()->transform(), at))
            player_.TapAt(at);
        else
            Frame();
        return true;
    }
    // The first run's consent dialog, in the window (headless runs answer it themselves).
    {
        Vector2 at;
        if (engine::GameObject* accept =
                engine::GameObject::Find(content::kConsentAcceptButtonName);
            Shown(accept) && TouchPoint(accept->transform(), at)) {
            player_.TapAt(at);
            return true;
        }
    }
    tarnwick::CommonUI* ui = tarnwick::CommonUI::Instance();
    if (!ui) return false;
    // Message boxes ("Ads are not available", no connection): acknowledged.
    for (tarnwick::CautionScreen* box :
         {ui->cautionScreen.get(), ui->internetCautionScreen.get()}) {
        Vector2 at;
        if (box && Shown(box) && Pressable(box->okButton.get()) &&
            TouchPoint(box->okButton->transform(), at)) {
            player_.TapAt(at);
            return true;
        }
    }
    // The rate-the-game question: not now.
    if (ui->rateAppScreen && Shown(ui->rateAppScreen.get())) {
        engine::Button* no = nullptr;
        // The screen's own button is preferred; the one in the box is taken only when the first is
        // absent or cannot be pressed. Pressable accepts the null that `no` starts with.
        if (auto* screen = dynamic_cast<tarnwick::RateAppScreen*>(ui->rateAppScreen.get()))
            no = screen->noButton.get();
        if (auto* box = ui->rateAppScreen->GetComponentInChildren<tarnwick::RateAppBox>())
            if (!Pressable(no)) no = box->notNowButton.get();
        Vector2 at;
        if (Pressable(no) && TouchPoint(no->transform(), at)) {
            player_.TapAt(at);
            return true;
        }
    }
    return false;
}

bool AutoPlayer::PlayStage(const AutoplayPlan& plan, Outcome& outcome, std::string& why) {
    game::MainScene* main = game::MainScene::Instance();
    // The scene may need some frames to come up, so it is looked up again after each one, for 600
    // frames at most.
    for (int i = 0; i < 600 && !(main && main->world() && main->playScreen()); ++i) {
        Frame();
        main = game::MainScene::Instance();
    }
    if (!main || !main->world() || !main->playScreen()) {
        why = "the game has no game controller";
        return false;
    }
    // The counts are keyed by button address and mean tries within one stage. Carried over, they
    // would make TakeResult give up on buttons that stay in the scene from stage to stage.
    taps_.clear();
    const double deadline = Now() + kStageLimit;
    game::PlayScreen* play = main->playScreen();
    fight::World* world = main->world();
    // Counts the presses of START in this stage and selects the pose: 0 until the first press, 1
    // after it.
    int round = 0;
    bool started = false;
    bool picked = false;  // a weapon tile was tapped for this round
    bool posed = false;   // the handles were dragged for this round
    while (Now() < deadline) {
        if (engine_.quitRequested()) {
            why = "the game has quit";
            return false;
        }
        if (Interruption()) continue;
        // The result of a started stage.
        if (started && (Shown(main->winScreen()) || Shown(main->loseScreen())))
            return TakeResult(outcome, why);
        // The catapult of a tower stage: pressed when the needle is in the middle.
        if (game::FireGuage* gauge = play->fireGauge.get();
            Shown(gauge) && !gauge->isStopped() && Pressable(gauge->fireButton.get())) {
            // The angle comes as 0 to 360, so a needle just to the other side of the middle reads
            // close to 360. Taking off 360 makes both sides comparable: 357 becomes -3, its size 3
            // is below the window of 4, and the button is pressed; at 10 the loop waits a frame.
            const float z = gauge->rotatePart ? gauge->rotatePart->localEulerAngles().z : 0.f;
            const float angle = std::fabs(z > 180 ? z - 360 : z);
            Vector2 at;
            if (angle < kNeedleWindow && TouchPoint(gauge->fireButton->transform(), at))
                player_.TapAt(at);
            else
                Frame();
            continue;
        }
        // The menu: a weapon tile when the stage offers them, the pose, START.
        if (main->collecting() || main->attempt() == 0) {
            // The menu steps below wait until collecting is over and an attempt has begun, the
            // same condition by which TakeResult knows the next menu is there.
            Frame();
            continue;
        }
        // Fixed once START has been pressed, so the report names the stage that was played. Before
        // that they are read again on each pass, as the stage may still be changing.
        if (!started) {
            outcome.level = game::PlayerPrefsManager::GetStageNum();
            outcome.kind = KindOf(*world);
            outcome.templateName = TemplateOf(*world);
        }
        const AutoplayPlan::Entry* planned = plan.For(outcome.templateName);
        if (!planned) {
            why = "the plan has no line for the stage template \"" + outcome.templateName + "\"";
            return false;
        }
        const AutoplayPlan::Entry& entry = *planned;
        game::TitleContents* title = play->titleContents();
        // The name entry: the name it offers is kept.
        if (title && Shown(title->nameFieldPopup.get()) && Pressable(title->nameSaveButton.get())) {
            Vector2 at;
            if (TouchPoint(title->nameSaveButton->transform(), at)) {
                player_.TapAt(at);
                player_.Wait(0.3);
                continue;
            }
        }
        if (game::WeaponSelect* row = title ? title->weaponSelect.get() : nullptr;
            !picked && Shown(title) && Shown(row)) {
            // The ordinary tiles, or the special ones a VIP stage offers instead.
            std::vector<game::WeaponPanel*> tiles;
            // The special tiles are looked at only when no ordinary one is shown. The list is
            // cleared each time so that the two kinds never mix.
            for (auto* panels : {&row->weaponPanels, &row->specialPanels}) {
                tiles.clear();
                for (auto& panel : *panels)
                    if (Shown(panel.get())) tiles.push_back(panel.get());
                if (!tiles.empty()) break;
            }
            Vector2 at;
            if (!tiles.empty()) {
                // An index past the end takes the last tile: tile 5 with three on offer gives
                // index 2.
                game::WeaponPanel* tile =
                    tiles[std::min(static_cast<size_t>(entry.tile), tiles.size() - 1)];
                // `picked` is set only after a real tap. If the tile is covered, a later pass can
                // try it again.
                if (TouchPoint(tile->transform(), at)) {
                    player_.TapAt(at);
                    player_.Wait(0.2);
                    picked = true;
                    continue;
                }
            }
        }
        fight::ActorHandleUI* body =
            world->localActor ? world->localActor->bodyControl.HandleUI() : nullptr;
        if (!Shown(body)) {
            // Hidden handles mean a round is running or not yet ready, so the pose is due again
            // when they come back. This is what has a boss stage posed anew for each round.
            posed = false;
        } else if (!posed) {
            // The last pose serves the remaining rounds: with two poses, rounds 0, 1 and 2 use the
            // first, the second and the second again.
            const std::string& pose =
                entry.poses[std::min<size_t>(static_cast<size_t>(round), entry.poses.size() - 1)];
            if (!Pose(plan, pose, why)) return false;
            posed = true;
            // The first stage's tutorial shows START only after some dragging: a hand is
            // swung out and back until it shows.
            for (int swing = 0;
                 swing < 20 && !Pressable(play->startButton.get()) && play->currentStamina() > 0;
                 ++swing) {
                fight::ActorHandleUI* hand = world->localActor->handRightControl.HandleUI();
                Vector2 from;
                if (!Shown(hand) || !GrabPoint(hand->transform(), from)) break;
                // A distance relative to the screen, so the swing is the same share of it at any
                // size: 80 pixels on a width of 1000.
                const float reach = 0.08f * static_cast<float>(engine::Screen::width());
                player_.DragFrom(from, Vector2(0, reach), kDragSeconds);
                // The hand has moved, so its grab point is looked up again before the way back.
                if (GrabPoint(hand->transform(), from))
                    player_.DragFrom(from, Vector2(0, -reach), kDragSeconds);
                player_.Wait(0.1);
            }
            continue;
        }
        // `posed` keeps START from being pressed before the handles were dragged.
        if (posed && Pressable(play->startButton.get())) {
            // Asked once per pass with a frame in between, because it compares the weight's speed
            // with that of the previous call.
            if (!SwingAtItsTurn(*world)) {
                Frame();  // a pendulum on the way: START when it turns, as a player times it
                continue;
            }
            Vector2 at;
            if (!TouchPoint(play->startButton->transform(), at)) {
                Frame();  // something covers it for now
                continue;
            }
            // `picked` is cleared so that the next round may choose a tile again, while `started`
            // stays set, as any later result screen belongs to this stage.
            player_.TapAt(at);
            started = true;
            picked = false;
            ++round;
            continue;
        }
        Frame();
    }
    why = "the stage did not end in " + std::to_string(static_cast<int>(kStageLimit)) + " s";
    return false;
}

bool AutoPlayer::SwingAtItsTurn(const fight::World& world) {
    const fight::Stage* stage = world.GetCurrentStage();
    const fight::Pendulum* pendulum =
        stage ? stage->GetComponentInChildren<fight::Pendulum>() : nullptr;
    const engine::Rigidbody* head = pendulum ? pendulum->head.get() : nullptr;
    if (!head || !head->gameObject()->activeInHierarchy()) {
        // A negative value means no wait is running. Without a pendulum there is nothing to time,
        // and START may be pressed at once.
        swingFrom_ = -1;
        return true;
    }
    // The far turn towards the player's start: the weight stops there and comes back.
    const float vx = head->velocity().x;
    // The turn is a change of sign between two calls: -0.4 and then 0.1 counts, 0.3 and then -0.1
    // is the opposite end and does not. A weight at rest gives 0 each time and never turns, which
    // is why the wait has a limit.
    const bool turned = lastSwingVx_ < 0 && vx >= 0;
    lastSwingVx_ = vx;
    if (swingFrom_ < 0) swingFrom_ = Now();
    if (turned || Now() - swingFrom_ > kSwingWait) {
        // Ends this wait, so the next one is timed from its own beginning.
        swingFrom_ = -1;
        return true;
    }
    return false;
}

bool AutoPlayer::Pose(const AutoplayPlan& plan, const std::string& poseName, std::string& why) {
    // Loaded on the first call and kept for the rest of the run. The plan's own poses are searched
    // before it, so they win over a table pose of the same name.
    static const content::PoseTable table = content::PoseTable::Load();
    const content::PoseData* pose = plan.poses.Find(poseName);
    if (!pose) pose = table.Find(poseName);
    if (!pose) {
        why = "the plan's pose \"" + poseName + "\" is not in the pose table";
        return false;
    }
    game::MainScene* main = game::MainScene::Instance();
    fight::Actor* fighter = main->world()->localActor.get();
    engine::Camera* camera = fight::ActorHandleUI::MainCamera();
    engine::Transform* targets = fight::PoseEditor::TargetsOf(fighter);
    if (!fighter || !camera || !targets) {
        why = "no fighter, camera or pose targets to pose";
        return false;
    }
    // The body is placed first. Goals are worked out from the transforms as they are at each
    // attempt, so whatever an earlier drag shifted is taken into account by the later ones.
    fight::ActorControlSet* controls[] = {
        &fighter->bodyControl,      &fighter->headControl,        &fighter->handLeftControl,
        &fighter->handRightControl, &fighter->handEndLeftControl, &fighter->handEndRightControl,
        &fighter->footLeftControl,  &fighter->footRightControl};
    for (fight::ActorControlSet* c : controls) {
        for (int attempt = 0; attempt < kDragAttempts; ++attempt) {
            fight::ActorHandleUI* handle = c->HandleUI();
            // Each break in this inner loop gives up on this one handle and goes on with the next.
            if (!c->Handle || !c->Part || !handle || !Shown(handle)) break;
            // No stamina left is not an error: the fighter keeps the pose reached so far and the
            // stage is played with it.
            if (main->playScreen()->currentStamina() <= 0) return true;  // out of drags
            // Where the pose wants this handle.
            Vector3 goal;
            if (c == &fighter->bodyControl) {
                engine::Transform* parent = c->Part->parent();
                const Vector3 part =
                    parent ? parent->TransformPoint(pose->positions[0]) : pose->positions[0];
                // The pose says where the body part should be, but it is the handle that gets
                // dragged, so the handle moves by as much as the part has to. With the part at x
                // 1.5 and wanted at 2.0, a handle at 1.7 goes to 2.2.
                goal = c->Handle->position() + (part - c->Part->position());
            } else {
                int index = -1;
                for (int i = 0; i < targets->childCount(); ++i)
                    if (targets->GetChild(i) == c->Handle.get()) index = i;
                if (index < 0 || static_cast<size_t>(index) + 1 >= pose->positions.size()) break;
                // Position 0 belongs to the body, so the targets' children start at 1: the handle
                // that is child 2 reads positions[3]. The check above skips a handle that is not a
                // child or has no position in the pose.
                goal = targets->TransformPoint(pose->positions[static_cast<size_t>(index) + 1]);
            }
            const Vector3 now = c->Handle->position();
            // Depth is left out, since a drag across the screen is not meant to change it.
            if (engine::Distance(Vector3(goal.x, goal.y, 0), Vector3(now.x, now.y, 0)) <
                kPoseTolerance)
                break;
            const Vector3 a = camera->WorldToScreenPoint(now);
            // The goal is projected at the handle's present depth, so the difference of the two
            // screen points is purely the sideways and vertical way to go.
            const Vector3 b = camera->WorldToScreenPoint({goal.x, goal.y, now.z});
            Vector2 from;
            if (!GrabPoint(handle->transform(), from)) break;
            // Passed as a displacement from the grabbed point, so it is the same whether the
            // handle was held at its centre or near its edge.
            player_.DragFrom(from, Vector2(b.x - a.x, b.y - a.y), kDragSeconds);
        }
    }
    player_.Wait(0.1);
    return true;
}

bool AutoPlayer::TakeResult(Outcome& outcome, std::string& why) {
    game::MainScene* main = game::MainScene::Instance();
    game::WinScreen* win = main->winScreen();
    // Read once at the start, because the win screen closes later while the choice of buttons
    // still depends on who won.
    const bool won = Shown(win);
    if (won) {
        outcome.result = "won";
    } else {
        game::LoseScreen* lose = main->loseScreen();
        const std::string title = lose && lose->titleText ? lose->titleText->text() : "";
        outcome.result = title.find("DRAW") != std::string::npos ? "draw" : "lost";
    }
    // The result screens get a time limit of their own, counted from here and not from the start
    // of the stage.
    const double deadline = Now() + kStageLimit;
    // Every button a result screen offers, the offers first and the way on last.
    auto next = [&]() -> engine::Button* {
        std::vector<engine::Button*> buttons;
        if (won) {
            if (game::SkinResultPopup* skin = win->skinResultPopup.get(); Shown(skin))
                buttons.push_back(skin->useItButton.get());
            for (game::RewardPopup* offer : {win->bonusLevelPopup.get(), win->vipLevelPopup.get(),
                                             win->newStagePopup.get(), win->weaponPopup.get()}) {
                if (!offer || !offer->isOpen()) continue;
                if (offer->freeButton) buttons.push_back(offer->freeButton.get());
                if (offer->claimButton) buttons.push_back(offer->claimButton->button.get());
                buttons.push_back(offer->noThanksButton.get());
            }
            if (Shown(win->unlockWeaponPopup.get()))
                buttons.push_back(win->unlockWeaponPopupButton.get());
            // The reward for watching an ad is tried before the next button, and dropped once the
            // ad has been watched.
            if (!win->adWatched()) buttons.push_back(win->rewardButton.get());
            buttons.push_back(win->nextButton.get());
        } else {
            buttons.push_back(main->loseScreen()->nextButton.get());
        }
        // Pressable comes first, so null entries in the list never reach the map. A button tapped
        // three times without going away is passed over: if the reward button does not respond,
        // the fourth choice is the next button.
        for (engine::Button* b : buttons)
            if (Pressable(b) && taps_[b] < kTapsPerButton) return b;
        return nullptr;
    };
    while (Now() < deadline) {
        if (engine_.quitRequested()) {
            why = "the game has quit";
            return false;
        }
        if (Interruption()) continue;
        // Done when the next stage's menu is there.
        game::TitleContents* title = main->playScreen()->titleContents();
        // Tested before any button is looked for, so nothing is tapped once the next menu has
        // appeared.
        if (!main->collecting() && main->attempt() > 0 && !Shown(win) &&
            !Shown(main->loseScreen()) && Shown(title))
            return true;
        // The tower's chest opening holds the result buttons until it has counted its gold.
        if (won && win->buttonsLocked()) {
            Frame();
            continue;
        }
        if (engine::Button* b = next()) {
            Vector2 at;
            if (TouchPoint(b->transform(), at)) {
                // Counted only when the tap can land, so a button that is covered for a while
                // loses none of its three tries.
                ++taps_[b];
                player_.TapAt(at);
                player_.Wait(0.3);
                continue;
            }
        }
        Frame();
    }
    why = "the result screens did not lead to the next stage";
    return false;
}

}  // namespace app
