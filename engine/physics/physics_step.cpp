// The per-step part of PhysicsWorld: syncing the scene in, stepping, writing poses back,
// contacts and their callbacks, joints.

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Contacts closer than this count as touching; Bullet keeps points a little beyond it.
constexpr float kContactOffset = 0.01f;

// The limit is on the squared length: 1e-10 means closer than 1e-5 units.
bool Near(Vector3 a, Vector3 b) {
    return SqrMagnitude(a - b) < 1e-10f;
}
bool Near(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. For unit quaternions the dot is
    // the cosine of half the angle, so the limit lets through about 0.0028 radians, or 0.16
    // degrees.
    return std::fabs(Dot(a, b)) > 1.f - 1e-6f;
}

// Whether two poses are equal, value for value (as glm's == says), four values at a time: asked
// twice a step for every object.
bool Same(const Matrix4x4& a, const Matrix4x4& b) {
#if defined(__SSE2__)
    // Reads each matrix as 16 floats in a row, with unaligned loads. As with ==, a NaN differs
    // even from itself, so a pose holding one counts as changed.
    const float* pa = &a[0][0];
    const float* pb = &b[0][0];
    __m128 eq = _mm_cmpeq_ps(_mm_loadu_ps(pa), _mm_loadu_ps(pb));
    for (int i = 4; i < 16; i += 4)
        eq = _mm_and_ps(eq, _mm_cmpeq_ps(_mm_loadu_ps(pa + i), _mm_loadu_ps(pb + i)));
    // One bit per lane: 0xf means all four lanes stayed equal through all four columns.
    return _mm_movemask_ps(eq) == 0xf;
#else
    return a == b;
#endif
}

// Copies a pose four values at a time (glm copies its matrices value by value).
void Keep(Matrix4x4& to, const Matrix4x4& from) {
#if defined(__SSE2__)
    float* pt = &to[0][0];
    const float* pf = &from[0][0];
    for (int i = 0; i < 16; i += 4)
        _mm_storeu_ps(pt + i, _mm_loadu_ps(pf + i));
#else
    to = from;
#endif
}

// Counts ancestors: 0 for a root, 1 for its child.
int Depth(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent())
        ++d;
    return d;
}

const detail::PhysicsHandle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<const detail::PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

}  // namespace

// Brings Bullet up to date with the scene. Step, Renew and the queries call it first. The order
// matters: shapes before the bodies made from them, poses after both, joints once the bodies they
// tie are current, and sleep requests last.
void PhysicsWorld::Prepare() {
    if (topologyDirty_) RefreshTopology();
    // Shapes whose size or scale changed.
    for (Collider* c : colliders_) {
        const Matrix4x4& m = c->transform()->localToWorldMatrix();
        // The matrix comparison spares unmoved colliders the scale computation. syncedMatrix_ is
        // not stored here, because SyncTransforms compares against it again to find the poses that
        // moved.
        if (!c->shapeDirty_ && Same(m, c->syncedMatrix_)) continue;
        Vector3 scale = c->transform()->lossyScale();
        if (c->shapeDirty_ || !Near(scale, c->shapeScale_)) RebuildColliderShape(c, scale);
    }
    for (Rigidbody* b : bodies_) {
        if (b->shapeDirty_) RebuildBody(b);
    }
    SyncTransforms();
    for (Joint* j : joints_) {
        // A joint that could not be built stays dirty, so it is tried again at each call until its
        // bodies allow it.
        if (j->dirty_ || !j->constraint_) RebuildJoint(j);
    }
    for (Rigidbody* b : bodies_) {
        // Handled last because SyncTransforms and RebuildJoint wake bodies, which would undo the
        // request.
        if (!b->sleepRequested_) continue;
        b->sleepRequested_ = false;
        // The speeds are cleared so that the body does not carry on with its old motion when
        // something wakes it.
        b->body_->setLinearVelocity(btVector3(0, 0, 0));
        b->body_->setAngularVelocity(btVector3(0, 0, 0));
        b->body_->setActivationState(ISLAND_SLEEPING);
    }
}

// Takes everything out of the Bullet world and puts it back in serial order, with a fresh
// broadphase and a reset solver, so that later steps do not depend on the order in which things
// came and went before. Bodies and colliders themselves are kept.
void PhysicsWorld::Renew() {
    Prepare();
    struct Entry {
        uint32_t serial;
        btCollisionObject* object;
        int group, mask;
    };
    // A copy is needed because removing objects changes the world's own array.
    std::vector<Entry> objects;
    btCollisionObjectArray& all = world_->getCollisionObjectArray();
    objects.reserve(static_cast<size_t>(all.size()));
    for (int i = 0; i < all.size(); ++i) {
        btCollisionObject* o = all[i];
        const auto* handle = static_cast<const detail::PhysicsHandle*>(o->getUserPointer());
        // Bodies sort by their own serial, other objects by their collider's. An object with
        // neither keeps 0 and comes first.
        uint32_t serial = 0;
        if (handle && handle->kind == detail::PhysicsHandle::kBody && handle->body)
            serial = handle->body->serial_;
        else if (handle && handle->collider)
            serial = handle->collider->serial_;
        // The filter group and mask live in the proxy, which is destroyed on removal, so they are
        // saved now. Without a proxy the values are group 1 and mask -1, Bullet's defaults.
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        objects.push_back({serial, o, proxy ? proxy->m_collisionFilterGroup : 1,
                           proxy ? proxy->m_collisionFilterMask : -1});
    }
    std::stable_sort(objects.begin(), objects.end(),
                     [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
    struct Link {
        btTypedConstraint* constraint;
        bool noCollision;
    };
    std::vector<Link> links;
    for (Joint* j : joints_)
        if (j->constraint_) links.push_back({j->constraint_.get(), !j->enableCollision_});

    // Constraints leave before the bodies they tie and return after them, so the world never holds
    // one whose bodies are absent.
    for (const Link& l : links)
        world_->removeConstraint(l.constraint);
    for (const Entry& e : objects) {
        if (auto* rb = btRigidBody::upcast(e.object))
            world_->removeRigidBody(rb);
        else
            world_->removeCollisionObject(e.object);
    }
    // A new broadphase numbers its proxies from one again, so pairs come out in the same order.
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // The callback belongs to the pair cache, and a new cache has none; without this line pairs
    // would form unfiltered.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // The world is pointed at the new broadphase before the assignment below frees the old one.
    world_->setBroadphase(broadphase.get());
    broadphase_ = std::move(broadphase);
    solver_->reset();
    for (const Entry& e : objects) {
        if (auto* rb = btRigidBody::upcast(e.object)) {
            world_->addRigidBody(rb, e.group, e.mask);
            // Dynamic bodies all start awake, including those that slept before.
            if (!rb->isStaticOrKinematicObject()) rb->activate(true);
        } else {
            world_->addCollisionObject(e.object, e.group, e.mask);
        }
    }
    for (const Link& l : links)
        world_->addConstraint(l.constraint, l.noCollision);
}

// Carries poses from the scene to Bullet. An object is touched when its matrix differs from
// syncedMatrix_, or when a body has a move target. WriteBack stores the matrices it produces
// there, so results of the simulation are not taken for moves made by the scene.
void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* b : bodies_) {
        btRigidBody* rb = b->body_.get();
        const Matrix4x4& m = b->transform()->localToWorldMatrix();
        if (b->hasMoveTarget_ || b->hasMoveRotation_) {
            // When just one of position and rotation has a target, the other comes from the
            // present transform.
            Quaternion q =
                b->hasMoveRotation_ ? b->moveRotationTarget_ : b->transform()->rotation();
            Vector3 p = b->hasMoveTarget_ ? b->moveTarget_ : b->transform()->position();
            // Bullet places a body by its centre of mass, the transform by its origin. With no
            // rotation, position (2, 0, 0) and com_ (0, 1, 0) give (2, 1, 0); WriteBack reverses
            // this.
            btTransform target(ToBt(q), ToBt(p + q * b->com_));
            // The interpolation pose of a kinematic body stays where it was, since Bullet derives
            // the body's velocity from the gap between the two. Its target flags stay set too,
            // until WriteBack has moved the transform.
            rb->setWorldTransform(target);
            // A kinematic body sweeps there during the step; a dynamic one jumps.
            if (!b->kinematic_) {
                rb->setInterpolationWorldTransform(target);
                b->hasMoveTarget_ = b->hasMoveRotation_ = false;
                b->transform()->SetPositionAndRotation(p, q);
                // Stored after the transform is set, or the jump would look like a new move at the
                // next call.
                b->syncedMatrix_ = b->transform()->localToWorldMatrix();
            }
            rb->activate(true);
            world_->updateSingleAabb(rb);
        } else if (!Same(m, b->syncedMatrix_)) {
            // The transform was moved from outside: both poses jump together, so no motion is
            // derived from the gap.
            btTransform pose = BodyPose(b);
            rb->setWorldTransform(pose);
            rb->setInterpolationWorldTransform(pose);
            rb->activate(true);
            world_->updateSingleAabb(rb);
            b->syncedMatrix_ = m;
        }
    }
    for (Collider* c : colliders_) {
        if (!c->placed_) continue;
        const Matrix4x4& m = c->transform()->localToWorldMatrix();
        if (Same(m, c->syncedMatrix_)) continue;
        // Stored before the branches, so a collider that has not moved since costs one comparison.
        Keep(c->syncedMatrix_, m);
        if (c->object_) {
            c->object_->setWorldTransform(ColliderPose(c));
            world_->updateSingleAabb(c->object_.get());
        } else if (Rigidbody* owner = c->owner_; owner && owner->compound_ && c->childIndex_ >= 0) {
            // Colliders on bones: their pose in the body is re-read every step.
            const Transform* bt = owner->transform();
            Quaternion qbInv = Inverse(bt->rotation());
            // Uses position and rotation without the body's scale, so the offset is in world
            // units. For an unrotated body at (5, 0, 0) and a centre at (5, 2, 0) it is (0, 2, 0).
            Vector3 pos =
                qbInv * (c->transform()->TransformPoint(c->LocalCenter()) - bt->position());
            Quaternion rot = Normalized(qbInv * c->transform()->rotation());
            // Moving the whole body changes the collider's matrix but not its pose in the body, so
            // the compound is left alone then.
            if (Near(pos, c->childPosition_) && Near(rot, c->childRotation_)) continue;
            c->childPosition_ = pos;
            c->childRotation_ = rot;
            auto* compound = owner->compound_.get();
            int i = c->childIndex_;
            // The index is used only if that child is still this collider's shape; otherwise
            // another collider's child would be moved.
            if (i < compound->getNumChildShapes() &&
                compound->getChildShape(i) == c->shape_.get()) {
                // Children are placed relative to the centre of mass, like the body. The last
                // argument makes the compound recompute its local bounds, which updateSingleAabb
                // then reads.
                compound->updateChildTransform(i, btTransform(ToBt(rot), ToBt(pos - owner->com_)),
                                               true);
                world_->updateSingleAabb(owner->body_.get());
            }
        }
    }
}

void PhysicsWorld::Step(float dt) {
    // Refuses zero, negative and NaN steps before anything is synced.
    if (!(dt > 0)) return;
    Prepare();
    if (std::fabs(dt - lastDt_) > 1e-7f) {
        // Stored before the joints are rebuilt, because RebuildJoint multiplies breakForce_ by it.
        lastDt_ = dt;
        for (Rigidbody* b : bodies_)
            ApplyDamping(b);
        for (Joint* j : joints_)
            j->dirty_ = true;  // break thresholds are impulses per step
        for (Joint* j : joints_)
            RebuildJoint(j);
    }
    for (Joint* j : joints_) {
        if (j->constraint_) j->BeforeStep(dt);
    }
    for (Rigidbody* b : bodies_) {
        // Taken before the solver changes it, so that enter events can report the speed of
        // approach. A kinematic body has no velocity from its target yet; WriteBack fills it in
        // after the step.
        b->preStepVelocity_ = b->kinematic_ ? Vector3(0.f) : FromBt(b->body_->getLinearVelocity());
    }
    // With zero substeps Bullet advances by exactly dt in a single step and neither saves up time
    // nor interpolates.
    world_->stepSimulation(dt, 0, dt);
    // Runs before GatherContacts, which needs the kinematic velocities set here, and before the
    // callbacks, which should see the new poses.
    WriteBack();
    GatherContacts();
    for (Joint* j : joints_) {
        // Bullet disables a constraint whose impulse passed its threshold. The joint is only noted
        // here; DeliverEvents removes the constraint and tells the listeners.
        if (j->constraint_ && !j->constraint_->isEnabled()) brokenJoints_.emplace_back(j);
    }
    DeliverEvents();
}

// Carries poses from Bullet back to the transforms: first it picks the bodies, then orders them by
// depth, writes them, and finally records the matrices for SyncTransforms.
void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    for (Rigidbody* b : bodies_) {
        if (b->kinematic_) {
            b->preStepVelocity_ = FromBt(b->body_->getLinearVelocity());
            // A kinematic body without a move target is not written, since its transform leads.
            if (b->hasMoveTarget_ || b->hasMoveRotation_) writeOrder_.push_back(b);
        } else if (b->body_->isActive() &&
                   (static_cast<uint32_t>(b->constraints_) &
                    static_cast<uint32_t>(RigidbodyConstraints::FreezeAll)) !=
                       static_cast<uint32_t>(RigidbodyConstraints::FreezeAll)) {
            // A body frozen on every axis never moves in the step: its transform leads, so it
            // stays where its parent carries it (a weapon held in an animated hand).
            writeOrder_.push_back(b);
        }
    }
    // Parents first, ties in registration order: a stable counting sort by depth into kept
    // room (std::stable_sort would take a fresh buffer every step).
    int deepest = 0;
    for (Rigidbody* b : writeOrder_) {
        b->depth_ = Depth(b->transform());
        deepest = std::max(deepest, b->depth_);
    }
    // With roots alone the list is already in order.
    if (deepest > 0) {
        // Entry d + 1 counts the bodies at depth d, and the running sum turns entry d into the
        // first slot for that depth. Depths 1, 0, 1 give counts 0, 1, 2 and starts 0, 1, 3, so the
        // bodies land in slots 1, 0 and 2.
        depthStarts_.assign(static_cast<size_t>(deepest) + 2, 0);
        for (Rigidbody* b : writeOrder_)
            ++depthStarts_[static_cast<size_t>(b->depth_) + 1];
        for (size_t d = 1; d < depthStarts_.size(); ++d)
            depthStarts_[d] += depthStarts_[d - 1];
        sortScratch_.resize(writeOrder_.size());
        for (Rigidbody* b : writeOrder_)
            sortScratch_[depthStarts_[static_cast<size_t>(b->depth_)]++] = b;
        writeOrder_.swap(sortScratch_);
    }
    // A child's world pose is set against its parent's pose. Written the other way round, the
    // parent's move would carry the child off again.
    for (Rigidbody* b : writeOrder_) {
        const btTransform& pose = b->body_->getWorldTransform();
        Quaternion q = Normalized(FromBt(pose.getRotation()));
        Vector3 p = FromBt(pose.getOrigin()) - q * b->com_;
        Transform* t = b->transform();
        if (b->kinematic_) {
            // Just the half that had a target is written; the other keeps its value without
            // rounding from Bullet.
            if (b->hasMoveTarget_ && b->hasMoveRotation_) {
                t->SetPositionAndRotation(p, q);
            } else if (b->hasMoveTarget_) {
                t->SetPosition(p);
            } else {
                t->SetRotation(q);
            }
            // Cleared now that the target is reached, or the next sync would send the body there
            // again.
            b->hasMoveTarget_ = b->hasMoveRotation_ = false;
        } else if (!t->parent()) {
            t->SetLocalPositionAndRotation(p, q);  // what the world call comes to for a root
        } else {
            t->SetPositionAndRotation(p, q);
        }
    }
    // A separate pass, so each matrix is read after all the bodies above it have been written.
    for (Rigidbody* b : writeOrder_) {
        const Matrix4x4& m = b->transform()->localToWorldMatrix();
        Keep(b->syncedMatrix_, m);
        // Only the pose changed: the body's own shape needs no scale check in the next refresh.
        if (Collider* c = b->directCollider_) Keep(c->syncedMatrix_, m);
    }
}

// Touching pairs by key, in an open-addressing table of record indices plus one (0: empty),
// kept between steps so that gathering neither searches every record nor allocates.
PhysicsWorld::ContactRecord* PhysicsWorld::FindRecord(uint64_t key) {
    // The table is empty until the first record is indexed. A returned pointer holds only until
    // records_ grows.
    if (recordSlots_.empty()) return nullptr;
    const size_t mask = recordSlots_.size() - 1;
    // Probes slot after slot and wraps around. The search ends because the table is at most half
    // full, so an empty slot is always met.
    for (size_t s = SlotOf(key, mask);; s = (s + 1) & mask) {
        const uint32_t index = recordSlots_[s];
        if (!index) return nullptr;
        if (records_[index - 1].key == key) return &records_[index - 1];
    }
}

void PhysicsWorld::IndexRecord(size_t index) {
    // Expects the new record to be in records_ already. The first one makes 64 slots; the 33rd
    // gives 66 > 64 and doubles them to 128. Sizes stay powers of two, which the masks rely on.
    if ((records_.size()) * 2 > recordSlots_.size()) {
        // Grown to keep the table at most half full; every record goes in again.
        recordSlots_.assign(std::max<size_t>(64, recordSlots_.size() * 2), 0u);
        for (size_t k = 0; k < records_.size(); ++k)
            PlaceRecord(k);
        // The loop has placed the new record as well; placing it again would fill a second slot.
        return;
    }
    PlaceRecord(index);
}

// Does not look for an equal key, so callers must have made sure with FindRecord that there is
// none.
void PhysicsWorld::PlaceRecord(size_t index) {
    const size_t mask = recordSlots_.size() - 1;
    size_t s = SlotOf(records_[index].key, mask);
    while (recordSlots_[s])
        s = (s + 1) & mask;
    recordSlots_[s] = static_cast<uint32_t>(index + 1);
}

size_t PhysicsWorld::SlotOf(uint64_t key, size_t mask) {
    // The low bits of the product depend only on the low bits of the key, which is one collider's
    // serial. Taking the bits from 32 upwards lets both serials decide the slot.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Turns Bullet's contact points into one record per pair of colliders, sorts them by key and
// compares them with the previous step's pairs_ to fill events_. Nothing is called back from here.
void PhysicsWorld::GatherContacts() {
    records_.clear();
    // Emptied but not shrunk, in step with records_: a leftover slot would point at a record that
    // is gone.
    std::fill(recordSlots_.begin(), recordSlots_.end(), 0u);
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        // A manifold can exist while the two objects are merely near each other.
        if (!count) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const detail::PhysicsHandle* ha = HandleOf(oa);
        const detail::PhysicsHandle* hb = HandleOf(ob);
        if (!ha || !hb) continue;
        bool trigger = ha->kind == detail::PhysicsHandle::kTrigger ||
                       hb->kind == detail::PhysicsHandle::kTrigger;
        // Triggers need real contact, at distance 0 or less, while solid pairs count up to 0.01
        // apart.
        float threshold = trigger ? 0.f : kContactOffset;
        // Without a compound on either side every point is between the same two colliders.
        const bool perPoint =
            oa->getCollisionShape()->isCompound() || ob->getCollisionShape()->isCompound();
        Collider* pairA = nullptr;
        Collider* pairB = nullptr;
        if (!perPoint) {
            pairA = ColliderOf(oa, 0);
            pairB = ColliderOf(ob, 0);
            if (!pairA || !pairB || !ShouldCollide(pairA, pairB)) continue;
        }
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > threshold) continue;
            Collider* ca = pairA;
            Collider* cb = pairB;
            if (perPoint) {
                // The point's indices name the child on each side, so points of one manifold can
                // belong to different pairs.
                ca = ColliderOf(oa, p.m_index0);
                cb = ColliderOf(ob, p.m_index1);
                if (!ca || !cb || !ShouldCollide(ca, cb)) continue;
            }
            Vector3 normal = FromBt(p.m_normalWorldOnB);  // towards a
            Vector3 point =
                (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            // Covers the impulse along the normal; friction is not included.
            Vector3 impulse = normal * p.getAppliedImpulse();
            // The lower serial becomes a, so a pair has one key whichever side Bullet lists first:
            // serials 7 and 3 both ways give (3 << 32) | 7. The normal and impulse flip along, so
            // the normal still points towards a.
            if (ca->serial_ > cb->serial_) {
                std::swap(ca, cb);
                normal = -normal;
                impulse = -impulse;
            }
            uint64_t key = (uint64_t(ca->serial_) << 32) | cb->serial_;
            ContactRecord* r = nullptr;
            // Points in a row often share a pair, so the last record is tried before the table.
            if (!records_.empty() && records_.back().key == key) {
                r = &records_.back();
            } else {
                r = FindRecord(key);
            }
            if (!r) {
                records_.push_back({key, ca, cb, trigger, 0, {}, Vector3(0.f)});
                IndexRecord(records_.size() - 1);
                r = &records_.back();
            }
            // Points beyond kMaxPoints are not kept, but their impulse still counts in the sum
            // below.
            if (r->count < kMaxPoints) {
                r->points[r->count++] = {point, normal, p.getDistance(), ca, cb};
            }
            r->impulse += impulse;
        }
    }
    // Keys are unique: sorting the small indices gives the order sorting the records would.
    // The keys sit beside the indices, so that sorting reads no record.
    recordOrder_.resize(records_.size());
    for (size_t k = 0; k < recordOrder_.size(); ++k)
        recordOrder_[k] = {records_[k].key, static_cast<uint32_t>(k)};
    std::sort(recordOrder_.begin(), recordOrder_.end(),
              [](const RecordKey& a, const RecordKey& b) { return a.key < b.key; });
    auto record = [this](size_t k) -> const ContactRecord& {
        return records_[recordOrder_[k].index];
    };

    // Compare with the previous step: new pairs enter, vanished pairs exit.
    events_.clear();
    // Walks two lists sorted by key, this step's records and last step's pairs. With 1, 2 before
    // and 2, 3 now, 1 exits, 2 carries on without an event and 3 enters.
    size_t i = 0, j = 0;
    std::vector<Pair>& next = nextPairs_;
    next.clear();
    while (i < recordOrder_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < recordOrder_.size() && record(i).key < pairs_[j].key)) {
            const ContactRecord& r = record(i++);
            Event ev{r.trigger ? Event::kTriggerEnter : Event::kCollisionEnter,
                     Ref<Collider>(r.a),
                     Ref<Collider>(r.b),
                     Vector3(0.f),
                     r.impulse,
                     r.count,
                     {}};
            // The velocity of b as seen from a, from before the step; a collider without a body
            // counts as still. DeliverSide flips it for b.
            if (!r.trigger) {
                Rigidbody* ba = r.a->attachedRigidbody();
                Rigidbody* bb = r.b->attachedRigidbody();
                Vector3 va = ba ? ba->preStepVelocity_ : Vector3(0.f);
                Vector3 vb = bb ? bb->preStepVelocity_ : Vector3(0.f);
                ev.relativeVelocity = vb - va;
            }
            std::copy(r.points, r.points + r.count, ev.points);
            events_.push_back(std::move(ev));
            next.push_back({r.key, r.a, r.b, r.trigger});
        } else if (i == recordOrder_.size() || pairs_[j].key < record(i).key) {
            const Pair& p = pairs_[j++];
            // An exit has no contact left to describe, so velocity, impulse and points stay empty.
            events_.push_back({p.trigger ? Event::kTriggerExit : Event::kCollisionExit,
                               Ref<Collider>(p.a),
                               Ref<Collider>(p.b),
                               Vector3(0.f),
                               Vector3(0.f),
                               0,
                               {}});
        } else {
            const ContactRecord& r = record(i++);
            ++j;
            // Entered and continuing pairs both go into next, in key order, as the next step's
            // comparison requires.
            next.push_back({r.key, r.a, r.b, r.trigger});
        }
    }
    pairs_.swap(next);  // both keep their room for the next step
}

// Runs the callbacks after the step is complete: contact events first, then broken joints. The
// events hold references, since a callback may destroy colliders that later events name.
void PhysicsWorld::DeliverEvents() {
    if (events_.empty() && brokenJoints_.empty()) return;
    // Callbacks may add bodies, query or change the scene; they cannot step, so the list holds.
    // Swapped with a kept list, so that neither allocates again in later steps.
    std::vector<Event> events = std::move(deliveryScratch_);
    events.clear();
    events.swap(events_);
    delivering_ = true;
    for (const Event& ev : events) {
        if (Collider* a = ev.a.get()) {
            if (Collider* b = ev.b.get()) DeliverSide(a, b, ev, true);
        }
        // Both references are read again, because the callbacks of the first side may have
        // destroyed either collider.
        if (Collider* b = ev.b.get()) {
            if (Collider* a = ev.a.get()) DeliverSide(b, a, ev, false);
        }
    }
    delivering_ = false;
    events.clear();  // drops the references before the room goes back
    deliveryScratch_ = std::move(events);
    // Taken out of the member first, so the loop does not walk a list that callbacks could change.
    std::vector<Ref<Joint>> broken = std::move(brokenJoints_);
    brokenJoints_.clear();
    for (auto& ref : broken) {
        Joint* j = ref.get();
        if (!j) continue;
        // Set before the constraint is dropped: dropping marks the joint dirty, and broken_ is
        // what keeps RebuildJoint from restoring it if a callback runs a query.
        j->broken_ = true;
        DropConstraint(j);
        float force = j->breakForce_;
        // Collected before any call, because a listener may add or remove components while the
        // list is being walked.
        std::vector<Ref<Component>> listeners;
        for (const auto& c : j->gameObject()->components()) {
            if (dynamic_cast<CollisionListener*>(c.get())) listeners.emplace_back(c.get());
        }
        for (auto& l : listeners) {
            // Tested just before the call, as an earlier listener may have destroyed or disabled
            // this one.
            if (l && l->isActiveAndEnabled())
                dynamic_cast<CollisionListener*>(l.get())->OnJointBreak(force);
        }
        // Requested after the listeners have been told of the break.
        Object::Destroy(j);
    }
}

// Whether a component hears contacts. That follows from its type alone, so each type is cast
// once and remembered (a failed cast walks the whole class tree, for every contact change).
bool PhysicsWorld::IsListener(Component* c) {
    return listenerTypes_.Of(*c, [c] { return dynamic_cast<CollisionListener*>(c) != nullptr; });
}

// Tells one side of a pair about the other. sideA says whether self is the event's a, which
// decides the signs.
void PhysicsWorld::DeliverSide(Collider* self, Collider* other, const Event& ev, bool sideA) {
    // The collider's own object hears the contact, and so does its body's object if that is
    // another one, so a script on the body hears colliders on its children. The test below keeps
    // one object from being told twice.
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody* owner = self->owner_; owner && owner->gameObject() != self->gameObject()) {
        targets[1] = owner->gameObject();
    }
    // The lists reuse kept room (taken out while in use, so a nested call would only allocate).
    std::vector<Ref<Component>> listeners = std::move(listenerScratch_);
    listeners.clear();
    for (GameObject* go : targets) {
        if (!go || !go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            if (c->isActiveAndEnabled() && IsListener(c.get())) {
                listeners.emplace_back(c.get());
            }
        }
    }
    if (listeners.empty()) {
        // The kept list goes back on this early way out too, or its room would be lost.
        listenerScratch_ = std::move(listeners);
        return;
    }
    bool trigger = ev.kind == Event::kTriggerEnter || ev.kind == Event::kTriggerExit;
    Collision collision;
    collision.contacts = std::move(contactScratch_);
    collision.contacts.clear();
    // Trigger callbacks receive just the other collider, so the collision stays empty for them.
    if (!trigger) {
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.transform = other->transform();
        collision.gameObject = other->gameObject();
        collision.thisCollider = self;
        // Events are stored as seen from a, with the normal towards a. For b everything flips: a
        // relative velocity of (0, -3, 0) becomes (0, 3, 0).
        float sign = sideA ? 1.f : -1.f;
        collision.relativeVelocity = ev.relativeVelocity * sign;
        collision.impulse = ev.impulse * sign;
        for (int i = 0; i < ev.count; ++i) {
            // A copy, since the same event is delivered to the other side as well.
            ContactPoint p = ev.points[i];
            p.normal *= sign;
            p.thisCollider = self;
            p.otherCollider = other;
            collision.contacts.push_back(p);
        }
    }
    // Watches the other collider during the loop: once a listener destroys it, the remaining
    // trigger callbacks are skipped.
    Ref<Collider> otherRef(other);
    for (auto& ref : listeners) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Cannot be null, because the list took in only components that IsListener accepted.
        auto* l = dynamic_cast<CollisionListener*>(c);
        switch (ev.kind) {
            case Event::kCollisionEnter:
                l->OnCollisionEnter(collision);
                break;
            case Event::kCollisionExit:
                l->OnCollisionExit(collision);
                break;
            case Event::kTriggerEnter:
                if (otherRef) l->OnTriggerEnter(other);
                break;
            case Event::kTriggerExit:
                if (otherRef) l->OnTriggerExit(other);
                break;
        }
    }
    // Releases the references before the room is kept for the next call.
    listeners.clear();
    listenerScratch_ = std::move(listeners);
    contactScratch_ = std::move(collision.contacts);
}

// ---- joints ---------------------------------------------------------------------------------

void PhysicsWorld::DropConstraint(Joint* j) {
    if (j->constraint_) {
        // The world must let go of the constraint before it is freed.
        world_->removeConstraint(j->constraint_.get());
        j->constraint_.reset();
    }
    auto unlink = [j](Rigidbody* b) {
        if (!b) return;
        auto& list = b->joints_;
        list.erase(std::remove(list.begin(), list.end(), j), list.end());
    };
    // Uses the bodies recorded when the joint was built, since connectedBody_ may name another by
    // now.
    unlink(j->ownBody_);
    unlink(j->linkedBody_);
    j->ownBody_ = nullptr;
    j->linkedBody_ = nullptr;
    j->dirty_ = true;
}

// Builds the Bullet constraint afresh from the joint's settings. Each early return leaves the
// joint without a constraint and dirty, so Prepare tries again later.
void PhysicsWorld::RebuildJoint(Joint* j) {
    DropConstraint(j);
    if (j->broken_) return;
    Rigidbody* a = j->gameObject()->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody_.get();
    if (!a || a->world_ != this) return;
    // A connected body must be in this world and differ from the joint's own body.
    if (b && (b->world_ != this || b == a)) return;
    // The frames below are relative to com_ and the constraint refers to body_, so both bodies
    // must be up to date first.
    if (a->shapeDirty_) RebuildBody(a);
    if (b && b->shapeDirty_) RebuildBody(b);
    const Transform* ta = a->transform();
    Quaternion qa = ta->rotation();
    Vector3 pa = ta->position();
    Vector3 anchorWorld = ta->TransformPoint(j->anchor_);
    Quaternion frameRotA = j->LocalFrameRotation();
    Quaternion worldRot = qa * frameRotA;
    if (!b && j->builtAgainstBody_) {
        // The connected body is gone: its frame meant nothing in world space. Hold the body
        // where it is now instead of pulling it to the dead body's local anchor.
        j->connectedFrameRotation_ = worldRot;
        j->connectedAnchor_ = anchorWorld;
        j->restPoseKnown_ = true;
        j->anchorChanged_ = false;
    }
    // The rest rotation is captured once and kept, so a rebuild after a change of step length does
    // not take the present bend as the new rest. A changed anchor moves the connected anchor but
    // leaves that rotation alone.
    if (!j->restPoseKnown_ || (j->anchorChanged_ && j->autoConfigure_)) {
        if (!j->restPoseKnown_) {
            j->connectedFrameRotation_ =
                b ? Normalized(Inverse(b->transform()->rotation()) * worldRot) : worldRot;
        }
        if (j->autoConfigure_) {
            j->connectedAnchor_ =
                b ? b->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
        }
        j->restPoseKnown_ = true;
        j->anchorChanged_ = false;
    }
    // Going through world space applies the scale, which Bullet's frames do not have. With scale
    // 2, anchor (0, 1, 0) and com_ (0, 0.5, 0) the frame sits at (0, 1.5, 0).
    btTransform frameA(ToBt(frameRotA), ToBt(Inverse(qa) * (anchorWorld - pa) - a->com_));
    btTransform frameB;
    if (b) {
        const Transform* tb = b->transform();
        Vector3 local =
            Inverse(tb->rotation()) * (tb->TransformPoint(j->connectedAnchor_) - tb->position());
        frameB = btTransform(ToBt(j->connectedFrameRotation_), ToBt(local - b->com_));
    } else {
        // Bullet's fixed body stands at the world origin, so the connected frame is given in world
        // space.
        frameB = btTransform(ToBt(j->connectedFrameRotation_), ToBt(j->connectedAnchor_));
    }
    btRigidBody& rbB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    j->constraint_ = j->CreateConstraint(*a->body_, rbB, frameA, frameB);
    if (!j->constraint_) return;
    // The threshold is an impulse per step: a force of 100 at a step of 0.02 gives 2. An infinite
    // force leaves Bullet's default, which does not break.
    if (std::isfinite(j->breakForce_)) {
        j->constraint_->setBreakingImpulseThreshold(j->breakForce_ * lastDt_);
    }
    world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
    // Recorded for DropConstraint, which unlinks the joint from exactly these bodies.
    j->ownBody_ = a;
    j->linkedBody_ = b;
    j->builtAgainstBody_ = b != nullptr;
    a->joints_.push_back(j);
    if (b) b->joints_.push_back(j);
    // Cleared only here, after the constraint exists.
    j->dirty_ = false;
    j->ApplySettings();
    // A sleeping body would not react to its new constraint.
    a->body_->activate(true);
    if (b) b->body_->activate(true);
}

}  // namespace engine
