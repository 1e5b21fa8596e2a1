/*
 * Plays a checked script on a running engine, by feeding it touches and keys and stepping it
 * through the host. Play takes the commands in order and Run carries each one out; the first that
 * fails ends the script with its reason. Frames are run through Frame alone, so waits and drags
 * depend on the host's `frame` moving the engine's clock forward. Finding elements and checking
 * texts share one walk over the visible graphics, from bottom to top.
 */
#include "app/script_player.h"

#include <algorithm>
#include <ostream>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

using engine::Canvas;
using engine::Graphic;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// How many visible texts a failure lists, to show what was there instead.
constexpr size_t kListedTexts = 16;

// The edges count as on the screen.
bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::Screen::width()) &&
           p.y <= static_cast<float>(engine::Screen::height());
}

Vector3 WorldCentre(const RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even when the
    // element is rotated.
    return (corners[0] + corners[2]) * 0.5f;
}

// Drawn, not faded out, and with something to show. Where rect masks clip the graphic its
// centre must be inside them.
bool Visible(const Graphic* g, const Canvas* root) {
    // The graphic's own alpha is multiplied by the renderer's, so a zero in either one hides it.
    if (g->inheritedAlpha() <= 0.f || g->color().a * g->canvasRendererColor().a <= 0.f)
        return false;
    if (auto* text = dynamic_cast<const engine::Text*>(g); text && text->text().empty())
        return false;
    auto* rect = dynamic_cast<const RectTransform*>(g->transform());
    if (!rect) return false;
    engine::Rect clip;
    if (g->maskable() && g->GetClipRect(clip)) {
        // The clip rectangle is compared in the root canvas's local space, so the world centre is
        // brought there first. Only the centre is tested: an element half cut off by a mask still
        // counts as visible while its centre shows.
        const Vector3 local = root->transform()->InverseTransformPoint(WorldCentre(rect));
        if (local.x < clip.x || local.y < clip.y || local.x > clip.x + clip.width ||
            local.y > clip.y + clip.height)
            return false;
    }
    return true;
}

// Calls `visit(graphic, root canvas)` for every visible graphic, bottom to top.
template <class F>
void ForEachVisibleGraphic(engine::Engine& engine, F&& visit) {
    engine::UISystem* ui = engine::UISystem::Find(&engine);
    // Without a UI system there is nothing to visit, so searches find nothing and the list of
    // texts is empty.
    if (!ui) return;
    for (Canvas* root : ui->RootCanvasesInDrawOrder()) {
        if (!root->gameObject()->activeInHierarchy()) continue;
        for (Graphic* g : root->graphicsInDrawOrder())
            if (Visible(g, root)) visit(g, root);
    }
}

Vector2 ScreenCentre(const RectTransform* rect, const Canvas* root) {
    return engine::RectTransformUtility::WorldToScreenPoint(root->eventCamera(), WorldCentre(rect));
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string TextList(const std::vector<std::string>& texts) {
    if (texts.empty()) return "no text is visible";
    std::string list = "visible texts: ";
    for (size_t i = 0; i < texts.size() && i < kListedTexts; ++i)
        list += (i ? ", " : "") + Quoted(texts[i]);
    // With 17 texts the first 16 are listed and the dots stand for the last.
    if (texts.size() > kListedTexts) list += ", ...";
    return list;
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Engine& engine, ScriptHost host, std::ostream& out,
                           std::ostream& err)
    : engine_(engine),
      host_(std::move(host)),
      out_(out),
      err_(err),
      input_(std::make_unique<engine::ScriptedInput>(&engine)) {
    // Touch 0 only: the window makes its mouse touch 0 as well, so this is what a player does.
    input_->SetPointer(engine::ScriptedInput::Pointer::Touch);
}

// Defined here because destroying the unique_ptr needs the complete ScriptedInput type, which this
// file includes.
ScriptPlayer::~ScriptPlayer() = default;

double ScriptPlayer::Now() const {
    // The unscaled clock, so a game that slows or pauses its own time does not stretch the waits
    // and drags of a script.
    return engine_.time().unscaledTime;
}

void ScriptPlayer::Frame() {
    host_.frame();
    // Counted in the one place that steps the host; the summary and the first picture rely on this
    // number.
    ++frames_;
}

int ScriptPlayer::Play(const Script& script) {
    const double start = Now();
    const std::vector<ScriptCommand>& commands = script.commands();
    for (const ScriptCommand& command : commands) {
        // Printed before the command runs and flushed by endl, so the output shows which command
        // was under way if the run stops in the middle.
        out_ << "script " << command.line << ": " << command.source << std::endl;
        std::string why;
        // Checked before each command. A quit caused by the last command is therefore no failure,
        // while one with commands left to play is.
        if (engine_.quitRequested())
            why = "the game has quit";
        else
            Run(command, why);
        // Run's return value is not used here: a non-empty reason is what marks a failure, so each
        // path in Run that gives false has to fill `why`.
        if (!why.empty()) {
            err_ << "script: line " << command.line << ": " << why << std::endl;
            return kFailed;
        }
    }
    out_ << "script: done, " << commands.size() << " commands, " << frames_ << " frames, "
         << (Now() - start) << " s" << std::endl;
    return kDone;
}

bool ScriptPlayer::Run(const ScriptCommand& c, std::string& why) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait:
            Wait(c.seconds);
            return true;
        case Kind::Tap: {
            Vector2 at;
            // Leaving the switch leads to the shared "nothing visible is named" message at the
            // end, for tap and drag alike.
            if (!Locate(c.name, at)) break;
            TapAt(at);
            return true;
        }
        case Kind::Drag: {
            Vector2 from;
            if (!Locate(c.name, from)) break;
            DragFrom(from, Vector2(c.dx, c.dy), c.seconds);
            return true;
        }
        case Kind::KeyBack:
            input_->PressKey(engine::KeyCode::Escape);
            Frame();
            Frame();
            return true;
        case Kind::Shot:
            // A host without a `shot` function draws nothing. The command then counts as done, so
            // one script can serve both the window and headless runs.
            if (!host_.shot) {
                out_ << "script " << c.line << ": headless draws nothing: no picture " << c.name
                     << std::endl;
                return true;
            }
            if (frames_ == 0) Frame();  // a picture needs a drawn frame
            if (!host_.shot(c.name, why)) {
                // The host may give no reason of its own, and Play would take an empty one for
                // success.
                if (why.empty()) why = "cannot write " + c.name;
                return false;
            }
            out_ << "script " << c.line << ": picture " << c.name << std::endl;
            return true;
        case Kind::Expect:
            // Looks once, at the screen as it is now. A text that takes time to appear needs a
            // wait before the expect.
            if (TextVisible(c.name)) return true;
            why = "no visible text contains " + Quoted(c.name) + "; " + TextList(VisibleTexts());
            return false;
    }
    why = "nothing visible is named " + Quoted(c.name) + " (an element's name or text, or a " +
          "scene object in the main camera's view); " + TextList(VisibleTexts());
    return false;
}

void ScriptPlayer::TapAt(Vector2 at) {
    input_->PointerDown(at);
    // Press and release get a frame each, so the game sees the finger down before it goes up.
    Frame();
    input_->PointerUp(at);
    Frame();
}

void ScriptPlayer::DragFrom(Vector2 from, Vector2 delta, float seconds) {
    const Vector2 to = from + delta;
    input_->PointerDown(from);
    Frame();
    // Each frame moves to where the finger is after the real time gone so far, so the drag
    // takes `seconds` at any frame rate.
    const double start = Now();
    for (;;) {
        // The share of the way done, held at 1. With a delta of 100 pixels over 0.5 s, 0.25 s
        // gives t = 0.5 and a move of 50 pixels. Zero seconds gives 1 at once, which also avoids
        // the division.
        const double t = seconds > 0 ? std::min(1.0, (Now() - start) / seconds) : 1.0;
        input_->PointerMove(from + (to - from) * static_cast<float>(t));
        Frame();
        // Tested after the frame, so the end position gets a frame of its own before the finger
        // lifts.
        if (t >= 1.0 || engine_.quitRequested()) break;
    }
    input_->PointerUp(to);
    Frame();
}

void ScriptPlayer::Wait(double seconds) {
    const double until = Now() + seconds;
    // Summed frame steps can fall a hair short of the target; the tolerance keeps that rounding
    // from costing one more frame. A quit request ends the wait early.
    while (Now() < until - 1e-6 && !engine_.quitRequested())
        Frame();
}

// Looks through the visible graphics first and the scene objects second. `screen` is written only
// when something is found.
bool ScriptPlayer::Locate(const std::string& name, Vector2& screen) const {
    bool found = false;
    // Later graphics are drawn on top: the last match is the one a finger would meet.
    ForEachVisibleGraphic(engine_, [&](Graphic* g, Canvas* root) {
        auto* text = dynamic_cast<engine::Text*>(g);
        // The whole text has to match here, while expect is content with a part of it.
        if (text && text->text() == name) {
            const Vector2 p = ScreenCentre(text->rectTransform(), root);
            if (OnScreen(p)) {
                screen = p;
                found = true;
            }
        }
        // The graphic shows the named element when it is that element or inside it.
        for (Transform* t = g->transform(); t; t = t->parent()) {
            // Climbs from the graphic towards the root and stops at the first ancestor of that
            // name. The point is the centre of the named element, not of the graphic: a button's
            // label leads to the middle of the button.
            if (t->name() == name) {
                if (auto* rect = dynamic_cast<RectTransform*>(t)) {
                    const Vector2 p = ScreenCentre(rect, root);
                    if (OnScreen(p)) {
                        screen = p;
                        found = true;
                    }
                }
                break;
            }
            // Checked after the name, so the root canvas itself can still match.
            if (t == root->transform()) break;
        }
    });
    if (found) return true;

    engine::GameObject* object = engine::GameObject::Find(name);
    engine::Camera* camera = engine::Camera::main();
    if (!object || !camera) return false;
    const Vector3 p = camera->WorldToScreenPoint(object->transform()->position());
    const engine::Rect view = camera->pixelRect();
    // A depth of 0 or less is at or behind the camera, where the projected x and y mean nothing to
    // a finger. The bounds are the camera's own view, which may be smaller than the screen.
    if (p.z <= 0 || p.x < view.x || p.y < view.y || p.x > view.x + view.width ||
        p.y > view.y + view.height)
        return false;
    screen = {p.x, p.y};
    return true;
}

bool ScriptPlayer::TextVisible(const std::string& text) const {
    bool found = false;
    ForEachVisibleGraphic(engine_, [&](Graphic* g, Canvas*) {
        auto* t = dynamic_cast<engine::Text*>(g);
        // Case counts, and the part has to lie within one text element; words split over two
        // elements are not found.
        if (t && t->text().find(text) != std::string::npos) found = true;
    });
    return found;
}

// In drawing order, from the bottom up. Used for the failure messages, to show what was on the
// screen instead.
std::vector<std::string> ScriptPlayer::VisibleTexts() const {
    std::vector<std::string> texts;
    ForEachVisibleGraphic(engine_, [&](Graphic* g, Canvas*) {
        if (auto* t = dynamic_cast<engine::Text*>(g)) texts.push_back(t->text());
    });
    return texts;
}

}  // namespace app
