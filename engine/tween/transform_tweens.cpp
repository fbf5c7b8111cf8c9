/*
 * Builds the tweens that move, turn and scale a transform. Plain moves and scales wrap a getter
 * and a setter in a ValueTween, while rotations, jumps, punches, shakes and paths have value
 * classes of their own. Such a value first runs capture, which reads the start state once and sets
 * the captured flag, and then apply, which works out the pose from that stored start and the eased
 * progress rather than from the previous frame. The factories at the end pick the value and hand
 * it to onTransform, which makes the tween and ties it to the transform.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "engine/path/polyline.h"

namespace engine::tweens {
namespace {

using detail::TweenValue;
using detail::ValueTween;

// The values and lambdas built here keep the raw pointer t, so the target must be set: it is what
// gets the tween killed before it can touch a destroyed transform.
Tween onTransform(Transform* t, std::unique_ptr<TweenValue> value, float duration) {
    return make(std::move(value), duration).setTarget(t);
}

template <class T, class G, class S>
Tween valueOn(Transform* t, G get, S set, T end, float duration, bool snapping) {
    Tween tw = onTransform(t, std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end), duration);
    if (snapping) tw.setSnapping();
    return tw;
}

// Rotation by Euler angles or by an added rotation.
class RotateValue final : public detail::TweenValueOf<RotateValue> {
public:
    RotateValue(Transform* t, bool world, Vec3 end, RotateMode mode) : t_(t), world_(world), given_(end), mode_(mode) {}

    // Both forms of the start rotation are read because the mode decides later which one apply
    // needs. The guard keeps a second call from taking a half-turned pose as the start.
    void capture() override {
        if (captured) return;
        startEuler_ = world_ ? t_->eulerAngles() : t_->localEulerAngles();
        startQ_ = world_ ? t_->rotation() : t_->localRotation();
        Vec3 end = relative ? startEuler_ + given_ : given_;
        // Fast swaps the end for the nearest equal angle on each axis. From 350 to 10 the
        // difference is 20, so the end becomes 370 and the turn passes through 360 instead of
        // going back 340. This also holds for relative ends: 270 added to a start of 10 turns by
        // -90.
        if (mode_ == RotateMode::Fast) {
            end = startEuler_ + Vec3{math::deltaAngle(startEuler_.x, end.x), math::deltaAngle(startEuler_.y, end.y),
                                     math::deltaAngle(startEuler_.z, end.z)};
        }
        endEuler_ = end;
        captured = true;
    }
    void apply(float e, int loops) override {
        // Whole loops add whole changes: from 0 to 90 with e 0.5 and loops 2, k is 2.5 and the
        // angle 225. A reversed value runs k from 1 down to 0 and leaves the loop count out.
        float k = reversed_ ? 1 - e : e + static_cast<float>(loops);
        switch (mode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: setEuler(startEuler_ + (endEuler_ - startEuler_) * k); break;
        // The added turn is scaled first and then combined with the captured rotation, so no error
        // builds up over frames. The side of the product picks the axes: on the left the turn is
        // about the outer axes, on the right about the object's own.
        case RotateMode::WorldAxisAdd: setQuat(Quat::euler(given_ * k) * startQ_); break;
        case RotateMode::LocalAxisAdd: setQuat(startQ_ * Quat::euler(given_ * k)); break;
        }
    }
    // The order matters: capture has to read the current pose before apply(0, 0), where k is 1,
    // shows the end pose. As captured is then set, the later capture at the start of play does not
    // mistake that end pose for the start.
    void makeFrom() override {
        capture();
        reversed_ = true;
        apply(0, 0);
    }

private:
    void setEuler(Vec3 e) {
        if (world_) t_->setEulerAngles(e);
        else t_->setLocalEulerAngles(e);
    }
    void setQuat(Quat q) {
        if (world_) t_->setRotation(q);
        else t_->setLocalRotation(q);
    }
    Transform* t_;
    bool world_;
    // The angles as passed in: an end, a change when relative, or the turn to add in the two add
    // modes, which do not use endEuler_.
    Vec3 given_;
    RotateMode mode_;
    Vec3 startEuler_, endEuler_;
    Quat startQ_;
    bool reversed_ = false;
};

// Jumps and paths read and write through this pair with the same world flag, so start and result
// stay in one space.
Vec3 readPosition(const Transform* t, bool world) { return world ? t->position() : t->localPosition(); }
void writePosition(Transform* t, bool world, Vec3 p) {
    if (world) t->setPosition(p);
    else t->setLocalPosition(p);
}

// A straight move with hops along y on top.
class JumpValue final : public detail::TweenValueOf<JumpValue> {
public:
    // A jump count of 0 or less becomes a single hop.
    JumpValue(Transform* t, bool world, Vec3 end, float power, int jumps)
        : t_(t), world_(world), end_(end), power_(power), jumps_(std::max(1, jumps)) {}
    void capture() override {
        if (captured) return;
        start_ = readPosition(t_, world_);
        // From here on end_ is an absolute position. Running this twice would add the start again,
        // which the captured check prevents.
        if (relative) end_ = start_ + end_;
        captured = true;
    }
    void apply(float e, int loops) override {
        Vec3 change = end_ - start_;
        // Loops shift only the straight part of the move; the hops below depend on e alone and so
        // repeat in each loop.
        Vec3 p = start_ + change * (e + static_cast<float>(loops));
        // f is the place within the current hop, and 4 * f * (1 - f) is a parabola with 0 at both
        // ends and 1 in the middle. With 2 jumps, e 0.25 gives f 0.5 and the full power; e 1 gives
        // f 0, so the move lands exactly on its end. Taking off the floor keeps f within 0..1 even
        // when an ease overshoots.
        float f = e * static_cast<float>(jumps_);
        f -= std::floor(f);
        p.y += power_ * 4 * f * (1 - f);
        // Snapping comes after the hop is added, so the height is rounded too.
        writePosition(t_, world_, snapping ? detail::snap(p) : p);
    }

private:
    Transform* t_;
    bool world_;
    Vec3 start_, end_;
    float power_;
    int jumps_;
};

// Selects the local property that OffsetsValue both reads and writes.
enum class Channel { Position, Rotation, Scale };

// Offsets from the value at start, reached at even steps of progress: punches and shakes.
class OffsetsValue final : public detail::TweenValueOf<OffsetsValue> {
public:
    // The offsets must not be empty, since apply subtracts one from their count. Both builders
    // below meet this by ending with a zero offset.
    OffsetsValue(Transform* t, Channel channel, std::vector<Vec3> offsets)
        : t_(t), channel_(channel), offsets_(std::move(offsets)) {}
    void capture() override {
        if (captured) return;
        base_ = read();
        captured = true;
    }
    void apply(float e, int) override {
        // offsets_ holds the points after the start; the start and the end are both zero offset.
        const std::size_t segments = offsets_.size();
        // Eases such as the back and elastic ones leave 0..1, which would index outside the
        // offsets, hence the clamp. With 10 offsets, e 0.25 gives x 2.5: segment 2, halfway from
        // offsets_[1] to offsets_[2].
        float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
        // At e 1, x equals the segment count; the limit keeps the last segment, where f becomes 1
        // and the last offset is reached.
        std::size_t i = std::min(static_cast<std::size_t>(x), segments - 1);
        float f = x - static_cast<float>(i);
        Vec3 a = i == 0 ? Vec3{} : offsets_[i - 1];
        Vec3 b = offsets_[i];
        write(base_ + Vec3::lerp(a, b, f));
    }

private:
    Vec3 read() const {
        switch (channel_) {
        case Channel::Position: return t_->localPosition();
        case Channel::Rotation: return t_->localEulerAngles();
        case Channel::Scale: return t_->localScale();
        }
        return {};
    }
    void write(Vec3 v) {
        switch (channel_) {
        case Channel::Position: t_->setLocalPosition(v); break;
        case Channel::Rotation: t_->setLocalEulerAngles(v); break;
        case Channel::Scale: t_->setLocalScale(v); break;
        }
    }
    Transform* t_;
    Channel channel_;
    std::vector<Vec3> offsets_;
    // Each apply writes this value plus an offset, so other changes made to the same property
    // during the tween are overwritten.
    Vec3 base_;
};

// Number of swings over the whole duration, at least one: vibrato 10 over 0.5 seconds gives 5,
// over 0.04 seconds rounds to 0 and is raised to 1.
int swings(int vibrato, float duration) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

// Even entries go out along the punch and odd ones go back, all shrinking evenly. With 5 swings
// and elasticity 0.5 the factors are 1, -0.4, 0.6, -0.2, 0.2 and the closing 0. Elasticity 0 makes
// the odd entries return just to the start.
std::vector<Vec3> punchOffsets(Vec3 punch, int vibrato, float duration, float elasticity) {
    const int n = swings(vibrato, duration);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vec3> out;
    for (int i = 0; i < n; ++i) {
        float strength = static_cast<float>(n - i) / static_cast<float>(n);
        out.push_back(i % 2 == 0 ? punch * strength : punch * (-strength * elasticity));
    }
    out.push_back({});
    return out;
}

std::vector<Vec3> shakeOffsets(Vec3 strength, int vibrato, float duration, float randomness, bool fadeOut) {
    const int n = swings(vibrato, duration);
    std::vector<Vec3> out;
    float angle = Random::range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // A half turn plus a random part: with randomness 90 the direction turns by 90 to 270
        // degrees, with 0 it goes back and forth along one line. The angle may grow past 360, as
        // sine and cosine repeat.
        if (i > 0) angle += 180 + Random::range(-randomness, randomness);
        float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        float a = angle * kDeg2Rad;
        // Swings lie in the plane of x and y; z swings with whichever of them is larger.
        float cx = std::cos(a), sy = std::sin(a);
        Vec3 dir{cx, sy, std::fabs(cx) > std::fabs(sy) ? sy : cx};
        // Strength is applied per axis, so an axis with strength 0 stays still.
        out.push_back(Vec3::scale(dir, strength) * fade);
    }
    // Brings the transform back to its base value, even without fading, where the swings before it
    // keep full strength.
    out.push_back({});
    return out;
}

// A path from the position at start through the waypoints, followed at an even speed.
class PathValue final : public detail::TweenValueOf<PathValue> {
public:
    PathValue(Transform* t, bool world, std::vector<Vec3> waypoints, PathType type, int resolution)
        : t_(t), world_(world), waypoints_(std::move(waypoints)), type_(type), resolution_(std::max(1, resolution)) {}
    // The line can be built only now, because its first point is where the transform stands when
    // the tween starts. The waypoints are taken as positions in that same space.
    void capture() override {
        if (captured) return;
        build(readPosition(t_, world_));
        captured = true;
    }
    void apply(float e, int) override {
        if (line_.empty()) return;
        // Progress is turned into a distance along the line, so unevenly spaced points do not
        // change the speed. The clamp holds an overshooting ease at the ends of the path.
        Vec3 p = line_.pointAt(std::clamp(e, 0.0f, 1.0f) * line_.length());
        writePosition(t_, world_, snapping ? detail::snap(p) : p);
    }

private:
    // Turns any path type into straight pieces. Curves add `resolution_` points per segment, with
    // k starting at 1 because the segment's first point is already there: three CatmullRom
    // waypoints at resolution 10 give 1 + 3 * 10 points.
    void build(Vec3 start) {
        std::vector<Vec3> points{start};
        if (type_ == PathType::Linear) {
            for (Vec3 w : waypoints_) points.push_back(w);
        } else if (type_ == PathType::CatmullRom) {
            std::vector<Vec3> all{start};
            all.insert(all.end(), waypoints_.begin(), waypoints_.end());
            for (std::size_t s = 0; s + 1 < all.size(); ++s) {
                // A segment needs a neighbour on either side; at the ends of the path the end
                // point itself stands in. At u 1 the formula below comes to exactly p2, so every
                // waypoint is met.
                Vec3 p0 = all[s == 0 ? 0 : s - 1], p1 = all[s], p2 = all[s + 1];
                Vec3 p3 = all[std::min(s + 2, all.size() - 1)];
                for (int k = 1; k <= resolution_; ++k) {
                    float u = static_cast<float>(k) / static_cast<float>(resolution_);
                    float u2 = u * u, u3 = u2 * u;
                    points.push_back((p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
                                      (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f);
                }
            }
        } else {
            Vec3 prev = start;
            // Only full groups of three make a segment: 7 waypoints give two segments and the last
            // one is ignored.
            for (std::size_t g = 0; g + 2 < waypoints_.size(); g += 3) {
                Vec3 end = waypoints_[g], c1 = waypoints_[g + 1], c2 = waypoints_[g + 2];
                for (int k = 1; k <= resolution_; ++k) {
                    float u = static_cast<float>(k) / static_cast<float>(resolution_), v = 1 - u;
                    // At u 1 only the weight of the end is left, so the segment meets the start of
                    // the next one, kept in prev.
                    points.push_back(prev * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + end * (u * u * u));
                }
                prev = end;
            }
        }
        line_ = Polyline(std::move(points));
    }

    Transform* t_;
    bool world_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    int resolution_;
    Polyline line_;
};

}  // namespace

Tween move(Transform* t, Vec3 end, float duration, bool snapping) {
    return valueOn<Vec3>(t, [t] { return t->position(); }, [t](Vec3 p) { t->setPosition(p); }, end, duration, snapping);
}
Tween localMove(Transform* t, Vec3 end, float duration, bool snapping) {
    return valueOn<Vec3>(t, [t] { return t->localPosition(); }, [t](Vec3 p) { t->setLocalPosition(p); }, end, duration,
                         snapping);
}
Tween moveX(Transform* t, float end, float duration, bool snapping) {
    return valueOn<float>(
        t, [t] { return t->position().x; },
        [t](float x) {
            // The position is read again at each write and only x is replaced, so tweens on other
            // axes can run at the same time. The other single-axis moves do likewise.
            Vec3 p = t->position();
            p.x = x;
            t->setPosition(p);
        },
        end, duration, snapping);
}
Tween moveY(Transform* t, float end, float duration, bool snapping) {
    return valueOn<float>(
        t, [t] { return t->position().y; },
        [t](float y) {
            Vec3 p = t->position();
            p.y = y;
            t->setPosition(p);
        },
        end, duration, snapping);
}
Tween localMoveX(Transform* t, float end, float duration, bool snapping) {
    return valueOn<float>(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            Vec3 p = t->localPosition();
            p.x = x;
            t->setLocalPosition(p);
        },
        end, duration, snapping);
}
Tween localMoveY(Transform* t, float end, float duration, bool snapping) {
    return valueOn<float>(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Vec3 p = t->localPosition();
            p.y = y;
            t->setLocalPosition(p);
        },
        end, duration, snapping);
}

Tween scale(Transform* t, Vec3 end, float duration) {
    return valueOn<Vec3>(t, [t] { return t->localScale(); }, [t](Vec3 s) { t->setLocalScale(s); }, end, duration, false);
}
Tween scale(Transform* t, float uniformEnd, float duration) { return scale(t, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration); }

Tween rotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode) {
    return onTransform(t, std::make_unique<RotateValue>(t, true, endEuler, mode), duration);
}
Tween localRotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode) {
    return onTransform(t, std::make_unique<RotateValue>(t, false, endEuler, mode), duration);
}

Tween jump(Transform* t, Vec3 end, float power, int jumps, float duration, bool snapping) {
    return onTransform(t, std::make_unique<JumpValue>(t, true, end, power, jumps), duration).setSnapping(snapping);
}
Tween localJump(Transform* t, Vec3 end, float power, int jumps, float duration, bool snapping) {
    return onTransform(t, std::make_unique<JumpValue>(t, false, end, power, jumps), duration).setSnapping(snapping);
}

// Linear replaces the default ease because the offsets are already spaced evenly in time; OutQuad
// would crowd the swings into the early part. The swing count is fixed here from duration, so a
// later time scale changes their speed and not their number.
Tween punchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return onTransform(t, std::make_unique<OffsetsValue>(t, Channel::Position, punchOffsets(punch, vibrato, duration, elasticity)),
                       duration)
        .setEase(Ease::Linear);
}
Tween punchRotation(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return onTransform(t, std::make_unique<OffsetsValue>(t, Channel::Rotation, punchOffsets(punch, vibrato, duration, elasticity)),
                       duration)
        .setEase(Ease::Linear);
}
Tween punchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return onTransform(t, std::make_unique<OffsetsValue>(t, Channel::Scale, punchOffsets(punch, vibrato, duration, elasticity)),
                       duration)
        .setEase(Ease::Linear);
}

// The random swings are drawn in this call, not when the tween starts, so its loops and restarts
// replay the same shake.
Tween shakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return onTransform(t, std::make_unique<OffsetsValue>(t, Channel::Position,
                                                        shakeOffsets(strength, vibrato, duration, randomness, fadeOut)),
                       duration)
        .setEase(Ease::Linear);
}
Tween shakeRotation(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return onTransform(t, std::make_unique<OffsetsValue>(t, Channel::Rotation,
                                                        shakeOffsets(strength, vibrato, duration, randomness, fadeOut)),
                       duration)
        .setEase(Ease::Linear);
}
Tween shakeScale(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return onTransform(t, std::make_unique<OffsetsValue>(t, Channel::Scale,
                                                        shakeOffsets(strength, vibrato, duration, randomness, fadeOut)),
                       duration)
        .setEase(Ease::Linear);
}

// The even speed is along the path's length; the tween's ease still shapes progress over time, so
// a constant pace needs Ease::Linear.
Tween path(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    return onTransform(t, std::make_unique<PathValue>(t, true, std::move(waypoints), type, resolution), duration);
}
Tween localPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    return onTransform(t, std::make_unique<PathValue>(t, false, std::move(waypoints), type, resolution), duration);
}

}  // namespace engine::tweens
