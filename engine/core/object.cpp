/*
 * Keeps the life block through which weak references notice an object's death, and passes
 * destruction requests to the current engine's scene. The block is freed by whichever side lets go
 * last, the object's destructor or the final reference.
 */
#include "engine/core/object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace detail {
void ReleaseLife(LifeBlock* block) {
    if (--block->refs == 0 && block->object == nullptr) delete block;
}
}  // namespace detail

namespace {
int NextInstanceId() {
    // Ids only need to be unique within the run; objects are made on the main thread.
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object(std::string name)
    : life_(new detail::LifeBlock{this, 0}),
      name_(std::move(name)),
      instanceId_(NextInstanceId()) {}

Object::~Object() {
    // Cleared before the count is read: from here on the remaining Refs yield null, and the last
    // of them frees the block.
    life_->object = nullptr;
    if (life_->refs == 0) delete life_;
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    Engine* e = Engine::Current();
    if (!e) {
        Debug::LogError("Destroy called without an engine");
        return;
    }
    e->scene().ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Engine* e = Engine::Current();
    if (!e) {
        Debug::LogError("DestroyImmediate called without an engine");
        return;
    }
    e->scene().DestroyImmediate(object);
}

}  // namespace engine
