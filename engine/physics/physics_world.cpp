/*
 * Keeps a Bullet world in line with scene components: it decides which collider belongs to which
 * body, builds Bullet shapes and objects for them, and filters which pairs may touch. Registration
 * mostly sets dirty flags and fills lists; RefreshTopology then moves each collider under its
 * nearest body, and RebuildBody turns a body's collider list into one shape, a centre of mass and
 * an inertia. Filtering runs in three stages: whole objects in the broad phase, single colliders
 * in the dispatcher, and compound children once contact points exist. Bullet holds raw pointers to
 * shapes, handles and bodies, so an object leaves the Bullet world before anything it points to is
 * freed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

const detail::PhysicsHandle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<const detail::PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

// The smaller serial goes in the high half, so both argument orders give one key: serials 7 and 3
// give (3 << 32) | 7 either way.
uint64_t PairKey(const Collider* a, uint32_t sa, const Collider* b, uint32_t sb) {
    (void)a;
    (void)b;
    return sa < sb ? (uint64_t(sa) << 32) | sb : (uint64_t(sb) << 32) | sa;
}

bool Near(Vector3 a, Vector3 b) {
    // Compares squared length, so the limit is a distance of 1e-5 units.
    return SqrMagnitude(a - b) < 1e-10f;
}

}  // namespace

// Narrow-phase filter: asked for every overlapping pair before each step, so layer changes and
// pair ignores apply at once.
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld* world)
        : btCollisionDispatcher(config), world_(world) {
        setNearCallback(&NearCallback);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own test first: it turns sleeping pairs away cheaply.
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        // What ObjectsMayCollide says cannot change while a pair exists: the broad-phase filter
        // turned the pair away already if it must.
        Collider* ca = DirectCollider(a);
        Collider* cb = DirectCollider(b);
        // A compound or shapeless body has no direct collider. Such a pair is let through here,
        // and ClearFilteredPoints judges its children point by point.
        return !(ca && cb) || world_->ShouldCollide(ca, cb);
    }

private:
    // Like Bullet's default, but a pair that must not collide loses its cached contacts too.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!dispatcher.needsCollision(a, b)) {
            // Sleeping pairs keep their contacts; filtered pairs drop them.
            if (pair.m_algorithm && (a->isActive() || b->isActive())) {
                // The algorithm was built in memory owned by the dispatcher, so it is destroyed by
                // hand and the memory then handed back. Its cached contacts go with it. The
                // pointer must be nulled, or the next allowed pass would run a dead algorithm.
                pair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        btCollisionObjectWrapper wa(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1,
                                    -1);
        btCollisionObjectWrapper wb(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1,
                                    -1);
        // The algorithm stays on the pair between steps, which is what lets contacts persist; it
        // is looked up only for a new pair or after filtering dropped the old one.
        if (!pair.m_algorithm) {
            pair.m_algorithm =
                dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        }
        if (pair.m_algorithm) {
            btManifoldResult result(&wa, &wb);
            pair.m_algorithm->processCollision(&wa, &wb, info, &result);
        }
    }
    PhysicsWorld* world_;
};

// Broad-phase filter: only what cannot change without the object being re-added.
class PhysicsWorld::BroadphaseFilter : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(PhysicsWorld* world) : world_(world) {}
    // With this callback set, Bullet's pair cache no longer applies its own group and mask test,
    // so ObjectsMayCollide alone decides whether a pair is created.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_->ObjectsMayCollide(static_cast<btCollisionObject*>(p0->m_clientObject),
                                         static_cast<btCollisionObject*>(p1->m_clientObject));
    }

private:
    PhysicsWorld* world_;
};

// Child colliders of compound bodies are filtered after the narrow phase, before the solver.
class PhysicsWorld::World : public btDiscreteDynamicsWorld {
public:
    World(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
          btCollisionConfiguration* c, PhysicsWorld* owner)
        : btDiscreteDynamicsWorld(d, b, s, c), owner_(owner) {}
    // Bullet solves contacts after this call in the same step, so points removed here never push
    // anything.
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        owner_->ClearFilteredPoints();
    }

private:
    PhysicsWorld* owner_;
};

// Each Bullet part keeps raw pointers to those made before it, so the order here matters. The
// members are declared in the same order, which makes world_ the first to be destroyed.
PhysicsWorld::PhysicsWorld(Engine* engine) : engine_(engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<BroadphaseFilter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                     config_.get(), this);
    world_->setGravity(ToBt(gravity_));
    // Static objects are re-boxed only when we move them.
    world_->setForceUpdateAllAabbs(false);
    // One row per layer, one bit per other layer; all bits set means that every layer collides
    // with every other.
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), 0xffffffffu);
    // Set before any body can register, since ApplyDamping converts drag using this step length.
    lastDt_ = engine->time().fixedDeltaTime;
    phaseHandler_ = engine->AddPhaseHandler(FramePhase::Physics, [this](float dt) { Step(dt); });
}

// The phase handler captures this, so it goes first. Joints leave before bodies because Bullet
// constraints refer to bodies, and colliders before bodies because Unplace edits their owner. The
// loops walk copies, as each Remove call erases from the member list.
PhysicsWorld::~PhysicsWorld() {
    engine_->RemovePhaseHandler(phaseHandler_);
    // Scene objects are gone before services; anything left is detached here.
    for (Joint* j : std::vector<Joint*>(joints_))
        RemoveJoint(j);
    for (Collider* c : std::vector<Collider*>(colliders_))
        RemoveCollider(c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_))
        RemoveBody(b);
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(e) : nullptr;
}

// ---- filtering ------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(const Collider* a, const Collider* b) const {
    if (a == b) return false;
    int la = a->gameObject()->layer();
    int lb = b->gameObject()->layer();
    // Reading one row is enough because IgnoreLayerCollision keeps the table symmetric. For layers
    // 3 and 5 this tests bit 5 of row 3. Layers must be 0-31, for the array as well as the shift.
    if (!((layerCollides_[la] >> lb) & 1u)) return false;
    // The flags spare most pairs the hash lookup, which matters as this runs for overlapping pairs
    // on every step.
    if ((a->hasIgnores_ || b->hasIgnores_) &&
        ignoredPairs_.count(PairKey(a, a->serial_, b, b->serial_))) {
        return false;
    }
    return true;
}

bool PhysicsWorld::ObjectsMayCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    const detail::PhysicsHandle* ha = HandleOf(a);
    const detail::PhysicsHandle* hb = HandleOf(b);
    // Objects without a handle were not set up by this class and are left to Bullet.
    if (!ha || !hb) return true;
    // Parts of one body never meet, including a body and the triggers it owns.
    if (ha->body && ha->body == hb->body) return false;
    bool trigger =
        ha->kind == detail::PhysicsHandle::kTrigger || hb->kind == detail::PhysicsHandle::kTrigger;
    // A trigger pair needs a body on at least one side: a trigger without an owner and a static
    // collider both have a null body and are turned away.
    if (trigger) return ha->body || hb->body;
    bool dynA = ha->kind == detail::PhysicsHandle::kBody && !ha->body->kinematic_;
    bool dynB = hb->kind == detail::PhysicsHandle::kBody && !hb->body->kinematic_;
    // At least one side must be dynamic, so kinematic against kinematic or static makes no pair.
    // The answer rests on kinematic_, which is why ApplyBodyType takes the body out and adds it
    // again.
    return dynA || dynB;
}

Collider* PhysicsWorld::DirectCollider(const btCollisionObject* object) {
    const detail::PhysicsHandle* h = HandleOf(object);
    if (!h) return nullptr;
    if (h->kind == detail::PhysicsHandle::kBody) return h->body->directCollider_;
    return h->collider;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int index) {
    const detail::PhysicsHandle* h = HandleOf(object);
    if (!h) return nullptr;
    if (h->kind != detail::PhysicsHandle::kBody) return h->collider;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
        // The collider comes from the child shape's user pointer, set in RebuildColliderShape, so
        // the answer holds even when removing a child has changed the order of the others.
        return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
    }
    return h->body->directCollider_;
}

void PhysicsWorld::ClearFilteredPoints() {
    // Only compound bodies hold points the dispatcher could not filter.
    if (std::none_of(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody* b) { return b->compound_ != nullptr; })) {
        return;
    }
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!a->getCollisionShape()->isCompound() && !b->getCollisionShape()->isCompound()) {
            continue;  // filtered whole by the dispatcher
        }
        // Runs backwards because removeContactPoint fills the gap with the last point. With four
        // points, removing point 1 moves point 3 into its place, and point 3 has already been
        // checked.
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* ca = ColliderOf(a, p.m_index0);
            Collider* cb = ColliderOf(b, p.m_index1);
            if (!ca || !cb || !ShouldCollide(ca, cb)) m->removeContactPoint(j);
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogWarning("IgnoreLayerCollision: layers must be 0-31 (got " + std::to_string(a) +
                          ", " + std::to_string(b) + ")");
        return;
    }
    if (ignore) {
        // Both rows are written to keep the table symmetric: ignoring layers 3 and 5 clears bit 5
        // of row 3 and bit 3 of row 5. The unsigned 1u keeps the shift valid for layer 31.
        layerCollides_[a] &= ~(1u << b);
        layerCollides_[b] &= ~(1u << a);
    } else {
        layerCollides_[a] |= 1u << b;
        layerCollides_[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range report false, that is, not ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((layerCollides_[a] >> b) & 1u);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    // A serial of 0 means none given yet, as NextSerial starts at 1. Giving it here lets a pair be
    // ignored before either collider is registered.
    if (!a->serial_) a->serial_ = NextSerial();
    if (!b->serial_) b->serial_ = NextSerial();
    uint64_t key = PairKey(a, a->serial_, b, b->serial_);
    if (ignore) {
        ignoredPairs_.insert(key);
        a->hasIgnores_ = b->hasIgnores_ = true;
    } else {
        // hasIgnores_ stays set, since other pairs may still name these colliders. It means "may
        // have ignores", so a stale flag costs a lookup and does not change the result.
        ignoredPairs_.erase(key);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
    if (!a || !b || !a->serial_ || !b->serial_) return false;
    return ignoredPairs_.count(PairKey(a, a->serial_, b, b->serial_)) != 0;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    // Bullet passes the new gravity on only to awake bodies that follow world gravity. The loop
    // below reaches the sleeping ones too.
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_)
        ApplyGravity(b);
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody* body) {
    if (body->world_) return;
    if (!body->serial_) body->serial_ = NextSerial();
    // Must come before ApplyBodyType, which adds the body to Bullet only if its world_ is this
    // world.
    body->world_ = this;
    bodies_.push_back(body);
    btTransform pose = BodyPose(body);
    body->body_->setWorldTransform(pose);
    body->body_->setInterpolationWorldTransform(pose);
    body->syncedMatrix_ = body->transform()->localToWorldMatrix();
    body->shapeDirty_ = true;
    ApplyDamping(body);
    ApplyBodyType(body);  // adds it to Bullet with the right flags
    topologyDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    if (body->world_ != this) return;
    for (Joint* j : std::vector<Joint*>(body->joints_))
        DropConstraint(j);
    // Its colliders go static (or to a body above) at the next refresh; until then they are out.
    for (Collider* c : std::vector<Collider*>(body->colliders_))
        Unplace(c);
    // The list on the body holds solid colliders only. Triggers have Bullet objects of their own
    // but still name the body as owner, so they are found by searching all colliders.
    for (Collider* c : colliders_) {
        if (c->owner_ == body) Unplace(c);
    }
    // Taken out of the world before the compound is freed, and then given the empty shape, so that
    // the Bullet body does not keep a pointer to a deleted shape.
    world_->removeRigidBody(body->body_.get());
    body->compound_.reset();
    body->directCollider_ = nullptr;
    body->body_->setCollisionShape(body->emptyShape_.get());
    body->world_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
    topologyDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_) return;
    if (!c->serial_) c->serial_ = NextSerial();
    c->world_ = this;
    c->shapeDirty_ = true;
    colliders_.push_back(c);
    // Nothing enters Bullet yet: the next RefreshTopology finds the owner and calls Place.
    topologyDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->world_ != this) return;
    Unplace(c);
    // pairs_ holds raw collider pointers, so entries naming this one must go. Pair ignores are
    // kept by serial and apply again if the collider is added back; ForgetCollider ends them.
    PurgePairs(c);
    c->world_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void PhysicsWorld::ForgetCollider(Collider* c) {
    if (!c->hasIgnores_) return;
    uint32_t s = c->serial_;
    for (auto it = ignoredPairs_.begin(); it != ignoredPairs_.end();) {
        // The key's two halves are the two serials, so the collider may be in either: serial 7
        // matches both (3 << 32) | 7 and (7 << 32) | 9.
        if (uint32_t(*it >> 32) == s || uint32_t(*it) == s) {
            it = ignoredPairs_.erase(it);
        } else {
            ++it;
        }
    }
    c->hasIgnores_ = false;
}

void PhysicsWorld::PurgePairs(const Collider* c) {
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [c](const Pair& p) { return p.a == c || p.b == c; }),
                 pairs_.end());
}

void PhysicsWorld::AddJoint(Joint* j) {
    if (j->world_) return;
    j->world_ = this;
    // The constraint is not made here; the flag marks it as still to be built.
    j->dirty_ = true;
    joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    if (j->world_ != this) return;
    DropConstraint(j);
    j->world_ = nullptr;
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// ---- bodies ---------------------------------------------------------------------------------

void PhysicsWorld::ApplyBodyType(Rigidbody* body) {
    btRigidBody* rb = body->body_.get();
    bool inWorld = body->world_ == this;
    // Bullet sorts bodies into static, kinematic and dynamic when they are added, and the
    // broad-phase filter is asked when pairs form. A change of type takes effect in both only by
    // leaving and re-entering.
    if (inWorld && rb->isInWorld()) world_->removeRigidBody(rb);
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body->kinematic_) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Must follow setMassProps, which marks a body of zero mass as static. Writing the flags
        // computed earlier removes that mark and leaves the body kinematic only.
        rb->setCollisionFlags(flags);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->setCollisionFlags(flags);
        body->ApplyMassProperties();
        // Bullet's activate does not override DISABLE_DEACTIVATION, so a body that was kinematic
        // would never sleep again unless the state is forced.
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
    }
    rb->updateInertiaTensor();
    if (inWorld) {
        world_->addRigidBody(rb);
        // Comes after the mass is set, because Bullet turns gravity into a force using the body's
        // current mass. Adding the body may also have given it the world's gravity.
        ApplyGravity(body);
        body->ApplyFactors();
    }
}

void PhysicsWorld::ApplyDamping(Rigidbody* body) {
    // Drag slows by 1 / (1 + dt * drag) per step; Bullet damps by (1 - d) ^ dt.
    auto convert = [dt = lastDt_](float drag) {
        if (drag <= 0 || dt <= 0) return 0.f;
        // Solves (1 - d) ^ dt = 1 / (1 + dt * drag) for d. With dt 0.02 and drag 5, the factor per
        // step is 1 / 1.1, so d = 1 - 1.1 ^ -50, about 0.99. The result fits only this dt.
        return std::clamp(1.f - std::pow(1.f + dt * drag, -1.f / dt), 0.f, 1.f);
    };
    body->body_->setDamping(convert(body->drag_), convert(body->angularDrag_));
}

void PhysicsWorld::ApplyGravity(Rigidbody* body) {
    btRigidBody* rb = body->body_.get();
    if (body->useGravity_) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(ToBt(gravity_));
    } else {
        // Without this flag Bullet would give the body world gravity again whenever it is re-added
        // or world gravity changes.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
}

btTransform PhysicsWorld::BodyPose(const Rigidbody* body) {
    const Transform* t = body->transform();
    Quaternion q = t->rotation();
    // Bullet places a body at its centre of mass, not at the transform's origin. com_ is turned
    // but not scaled, because RebuildBody measures it in world units along the body's axes.
    Vector3 p = t->position() + q * body->com_;
    return btTransform(ToBt(q), ToBt(p));
}

btTransform PhysicsWorld::ColliderPose(const Collider* c) {
    const Transform* t = c->transform();
    return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(c->LocalCenter())));
}

// ---- topology and shapes --------------------------------------------------------------------

void PhysicsWorld::RefreshTopology() {
    topologyDirty_ = false;
    // Objects that hold a body of this world, so that the walk up from each collider asks for
    // the components only of those (the others cannot give a body of this world).
    bodyObjects_.clear();
    for (Rigidbody* b : bodies_)
        bodyObjects_.push_back(b->gameObject());
    // Sorted by address for the binary_search below; the order has no other meaning.
    std::sort(bodyObjects_.begin(), bodyObjects_.end());
    for (Collider* c : colliders_) {
        Rigidbody* want = nullptr;
        // Starts at the collider's own object and stops at the first body found, so the nearest
        // body wins over one higher up. If none is found, want stays null and the collider becomes
        // static or a free trigger.
        for (Transform* t = c->transform(); t && !want; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (!std::binary_search(bodyObjects_.begin(), bodyObjects_.end(), go)) continue;
            Rigidbody* rb = go->GetComponent<Rigidbody>();
            if (rb && rb->world_ == this) want = rb;
        }
        // Colliders whose owner and trigger state are unchanged stay put, which keeps their Bullet
        // objects and cached contacts.
        if (c->placed_ && c->owner_ == want && c->placedAsTrigger_ == c->trigger_) continue;
        Unplace(c);
        Place(c, want);
    }
}

void PhysicsWorld::Place(Collider* c, Rigidbody* owner) {
    // The collider is not placed at this point, so RebuildColliderShape only makes the shape and
    // does not call back into Place.
    if (!c->shape_ || c->shapeDirty_) RebuildColliderShape(c, c->transform()->lossyScale());
    c->owner_ = owner;
    c->placed_ = true;
    c->placedAsTrigger_ = c->trigger_;
    c->syncedMatrix_ = c->transform()->localToWorldMatrix();
    if (c->trigger_) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(c->shape_.get());
        // Bullet keeps the address of handle_, so the collider must stay at the same address while
        // it is placed.
        c->handle_ = {detail::PhysicsHandle::kTrigger, owner, c};
        obj->setUserPointer(&c->handle_);
        int flags =
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        obj->setCollisionFlags(flags);
        obj->setWorldTransform(ColliderPose(c));
        // A trigger on a body stays awake, since Bullet skips pairs in which both sides are
        // inactive. One without a body can sleep like other static objects.
        obj->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        world_->addCollisionObject(obj.get());
        c->object_ = std::move(obj);
    } else if (owner) {
        // A solid collider on a body gets no Bullet object of its own. It joins the list, and
        // RebuildBody later puts its shape into the body.
        owner->colliders_.push_back(c);
        owner->shapeDirty_ = true;
        c->handle_ = {detail::PhysicsHandle::kBody, owner, c};
    } else {
        // Zero mass makes this a static body in Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c->shape_.get());
        info.m_friction = 0.6f;
        auto obj = std::make_unique<btRigidBody>(info);
        c->handle_ = {detail::PhysicsHandle::kStatic, nullptr, c};
        obj->setUserPointer(&c->handle_);
        obj->setWorldTransform(ColliderPose(c));
        world_->addRigidBody(static_cast<btRigidBody*>(obj.get()));
        c->object_ = std::move(obj);
    }
}

// Undoes Place for all three kinds and does nothing if the collider is not placed. Afterwards
// Bullet no longer uses the shape, so the caller may replace or delete it.
void PhysicsWorld::Unplace(Collider* c) {
    if (!c->placed_) return;
    c->placed_ = false;
    if (c->object_) {
        if (auto* rb = btRigidBody::upcast(c->object_.get())) {
            world_->removeRigidBody(rb);
        } else {
            world_->removeCollisionObject(c->object_.get());
        }
        c->object_.reset();
    } else if (Rigidbody* owner = c->owner_) {
        auto& list = owner->colliders_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        // The shape may be deleted soon: take it out of the body now.
        if (owner->directCollider_ == c) {
            owner->directCollider_ = nullptr;
            SetBodyShape(owner, owner->emptyShape_.get());
        } else if (owner->compound_) {
            owner->compound_->removeChildShape(c->shape_.get());
            owner->body_->activate(true);
        }
        owner->shapeDirty_ = true;
    }
    c->owner_ = nullptr;
    c->childIndex_ = -1;
}

void PhysicsWorld::RebuildColliderShape(Collider* c, Vector3 scale) {
    Vector3 abs = glm::abs(scale);
    std::unique_ptr<btCollisionShape> shape = c->CreateShape(abs);
    shape->setUserPointer(c);
    bool wasPlaced = c->placed_;
    Rigidbody* owner = c->owner_;
    // The old shape must leave Bullet before the assignment below deletes it. owner was saved
    // above because Unplace clears owner_.
    if (wasPlaced) Unplace(c);
    c->shape_ = std::move(shape);
    // Keeps the signed scale, though the shape was built from its absolute value; RebuildBody
    // takes the absolute value again for the volume.
    c->shapeScale_ = scale;
    c->shapeDirty_ = false;
    if (wasPlaced) Place(c, owner);
}

void PhysicsWorld::SetBodyShape(Rigidbody* body, btCollisionShape* shape) {
    btRigidBody* rb = body->body_.get();
    if (rb->getCollisionShape() == shape) return;
    bool inWorld = rb->isInWorld();
    // Re-adding the body renews its box and its pairs, whose cached algorithms were chosen for the
    // old shape type.
    if (inWorld) world_->removeRigidBody(rb);
    rb->setCollisionShape(shape);
    if (inWorld) {
        world_->addRigidBody(rb);
        ApplyGravity(body);
    }
    rb->activate(true);
}

// Works out each collider's pose in the body's frame, then the centre of mass and inertia by
// volume, and finally swaps the shape in. Every collider in the list must already have its shape_,
// as Place ensures.
void PhysicsWorld::RebuildBody(Rigidbody* body) {
    body->shapeDirty_ = false;
    auto& list = body->colliders_;
    // Serial order makes child indices and rounding in the sums independent of the order in which
    // colliders were placed.
    std::sort(list.begin(), list.end(),
              [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
    const Transform* bt = body->transform();
    Quaternion qb = bt->rotation();
    Quaternion qbInv = Inverse(qb);
    Vector3 pb = bt->position();

    float totalVolume = 0;
    Vector3 weighted(0.f);
    std::vector<float> volumes(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Collider* c = list[i];
        const Transform* ct = c->transform();
        c->childPosition_ = qbInv * (ct->TransformPoint(c->LocalCenter()) - pb);
        c->childRotation_ = Normalized(qbInv * ct->rotation());
        c->syncedMatrix_ = ct->localToWorldMatrix();
        // The floor keeps totalVolume above zero, so flat or empty shapes cannot cause a division
        // by zero below.
        volumes[i] = std::max(c->Volume(glm::abs(c->shapeScale_)), 1e-9f);
        totalVolume += volumes[i];
        weighted += c->childPosition_ * volumes[i];
    }
    Vector3 oldCom = body->com_;
    // Volume-weighted mean, as if all colliders had one density: volumes 1 at x = 0 and 3 at x = 4
    // give x = 12 / 4 = 3.
    Vector3 com = list.empty() ? Vector3(0.f) : weighted / totalVolume;

    btCollisionShape* shape = body->emptyShape_.get();
    btVector3 inertia(1.f / 6.f, 1.f / 6.f, 1.f / 6.f);
    body->directCollider_ = nullptr;
    // Bullet still points to the old compound, so it is kept alive here until the body has its new
    // shape.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(body->compound_);
    // A single collider on the body's own object shares its rotation, and the centre of mass is
    // the collider's own centre. Its shape can therefore be used directly, without a compound.
    if (list.size() == 1 && list[0]->gameObject() == body->gameObject()) {
        Collider* c = list[0];
        body->directCollider_ = c;
        c->childIndex_ = -1;
        shape = c->shape_.get();
        shape->calculateLocalInertia(1.f, inertia);
    } else if (!list.empty()) {
        // The first argument asks for Bullet's tree over the children, used here only above eight
        // of them.
        auto compound =
            std::make_unique<btCompoundShape>(list.size() > 8, static_cast<int>(list.size()));
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (size_t i = 0; i < list.size(); ++i) {
            Collider* c = list[i];
            Vector3 d = c->childPosition_ - com;
            compound->addChildShape(btTransform(ToBt(c->childRotation_), ToBt(d)), c->shape_.get());
            c->childIndex_ = static_cast<int>(i);
            // Inertia per unit of total mass: each child's own, turned, plus its offset.
            float m = volumes[i] / totalVolume;
            btVector3 local;
            c->shape_->calculateLocalInertia(m, local);
            btMatrix3x3 r(ToBt(c->childRotation_));
            btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
            btMatrix3x3 turned = r * diag * r.transpose();
            float dd = Dot(d, d);
            // Parallel axis theorem. With volumes 1 and 3 at x = 0 and 4 and the centre at 3, the
            // offsets are -3 and 1, so the y axis gains 0.25 * 9 + 0.75 * 1 = 3 per unit of mass.
            btMatrix3x3 offset(m * (dd - d.x * d.x), -m * d.x * d.y, -m * d.x * d.z, -m * d.y * d.x,
                               m * (dd - d.y * d.y), -m * d.y * d.z, -m * d.z * d.x, -m * d.z * d.y,
                               m * (dd - d.z * d.z));
            for (int row = 0; row < 3; ++row)
                sum[row] += turned[row] + offset[row];
        }
        // Bullet stores a body's local inertia as three diagonal values, so the terms off the
        // diagonal are dropped.
        inertia = btVector3(sum[0][0], sum[1][1], sum[2][2]);
        shape = compound.get();
        body->compound_ = std::move(compound);
    }
    body->com_ = com;
    body->localInertia_ = FromBt(inertia);
    btRigidBody* rb = body->body_.get();
    // Keep the body where its transform is, with its velocity, around the new centre.
    btTransform pose = BodyPose(body);
    if (rb->getCollisionShape() != shape) {
        bool inWorld = rb->isInWorld();
        if (inWorld) world_->removeRigidBody(rb);
        rb->setCollisionShape(shape);
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
        if (inWorld) {
            world_->addRigidBody(rb);
            ApplyGravity(body);
        }
    } else {
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
        // The world does not re-box every object each step, so a body moved by hand gets its box
        // updated here.
        world_->updateSingleAabb(rb);
    }
    // The body now has its new shape, so nothing in Bullet uses the old compound.
    oldCompound.reset();
    if (!body->kinematic_) body->ApplyMassProperties();
    body->ApplyCcd();
    rb->activate(true);
    if (!Near(oldCom, com)) {
        for (Joint* j : body->joints_)
            j->dirty_ = true;
    }
    // Searches all joints so that those attached from the other end, through connectedBody_, are
    // marked too.
    for (Joint* j : joints_) {
        if (j->ownBody_ == body || j->connectedBody_.get() == body) j->dirty_ = true;
    }
}

}  // namespace engine
