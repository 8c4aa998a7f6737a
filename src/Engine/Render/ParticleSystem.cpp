/*
 * Emits, moves and draws particles. Each frame Simulate ages and moves the living ones, removes
 * the expired, then advances the clock that Play started and turns the elapsed time and the burst
 * list into Emit calls. Submit turns the survivors into one mesh of quads facing the view.
 * Positions and velocities are kept in the owner's space or in the world's, as space_ says, and
 * ToWorld hides the difference from drawing and bounds.
 */
#include "Engine/Render/ParticleSystem.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"

#include <glm/ext/quaternion_common.hpp>

namespace {

constexpr float kGravity = 9.81f;
constexpr float kRoundingSlack = 1e-3f;
/// Gives each system without a seed a different one.
uint32_t nextSeed = 1;

}  // namespace

void ReadField(const FieldSource& source, FloatRange& value) {
    if (source.node.IsNumber()) {
        value.min = value.max = source.node.AsFloat();
        return;
    }
    // The ends may come in either order, since Pick only interpolates between them.
    const auto pair = source.As<std::array<float, 2>>();
    value = {pair[0], pair[1]};
}

void ParticleSystem::Burst::Describe(Schema<Burst>& schema) {
    schema.Field("time", &Burst::time);
    schema.Field("count", &Burst::count);
}

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    schema.Include<Renderer>();
    schema.Field("duration", &ParticleSystem::duration_);
    schema.Field("looping", &ParticleSystem::looping_);
    schema.Field("playOnAwake", &ParticleSystem::playOnAwake_);
    schema.Field("startDelay", &ParticleSystem::startDelay_);
    schema.Field("startLifetime", &ParticleSystem::startLifetime_);
    schema.Field("startSpeed", &ParticleSystem::startSpeed_);
    schema.Field("startSize", &ParticleSystem::startSize_);
    schema.Field("startColor", &ParticleSystem::startColor_);
    schema.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_);
    schema.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_);
    schema.Field("gravityModifier", &ParticleSystem::gravityModifier_);
    schema.Field("simulationSpace", &ParticleSystem::space_);
    schema.Field("emissionRate", &ParticleSystem::emissionRate_);
    schema.Field("bursts", &ParticleSystem::bursts_);
    schema.Field("maxParticles", &ParticleSystem::maxParticles_);
    schema.Field("shape", &ParticleSystem::shape_);
    schema.Field("radius", &ParticleSystem::radius_);
    schema.Field("angle", &ParticleSystem::angle_);
    schema.Field("seed", &ParticleSystem::seed_);
}

ParticleSystem::~ParticleSystem() = default;

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() const {
    return Assets::LoadNow<Material>("Engine/Particle");
}

void ParticleSystem::OnCreate() {
    // Seed 0 takes the next number of the shared counter, so such a system's pattern depends on
    // how many were created before it; any other seed repeats the same pattern.
    random_.seed(seed_ != 0 ? static_cast<uint32_t>(seed_) : nextSeed++);
    if (playOnAwake_) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    // A negative clock is the delay still to run: Simulate emits nothing until it reaches 0.
    time_ = -startDelay_;
    emissionDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Pick(FloatRange range) {
    // With {2, 4}, a draw of 0.25 gives 2.5.
    return range.min + (range.max - range.min) * std::uniform_real_distribution<float>(0, 1)(random_);
}

Vector3 ParticleSystem::ToWorld(Vector3 point) const {
    return space_ == Space::world ? point : Owner().ToWorld(point);
}

void ParticleSystem::EmitOne() {
    // At the limit a particle is dropped, not postponed: Simulate has already taken it off the
    // debt.
    if (static_cast<int>(particles_.size()) >= maxParticles_) return;
    std::uniform_real_distribution<float> unit(-1, 1);
    Vector3 direction = kForward;
    Vector3 offset(0);
    if (shape_ == EmitShape::sphere) {
        direction = Normalized(Vector3(unit(random_), unit(random_), unit(random_)));
        // Normalizing a zero vector gives no direction, so that rare draw goes up instead.
        if (IsZero(direction)) direction = kUp;
        offset = direction * radius_ * std::abs(unit(random_));
    } else if (shape_ == EmitShape::cone) {
        // The sideways part for a z of 1: at 25 degrees the tangent is 0.466, so a draw of 0.5
        // gives 0.233, about 13 degrees off the axis.
        const float spread = std::tan(angle_ * kDegToRad) * std::abs(unit(random_));
        const float turn = kPi * unit(random_);
        direction = Normalized(Vector3(std::cos(turn) * spread, std::sin(turn) * spread, 1));
        // The start point lies on the same side as the lean, so particles spread outwards and
        // don't cross the axis.
        offset = Vector3(std::cos(turn), std::sin(turn), 0) * radius_ * std::abs(unit(random_));
    }
    Particle particle;
    // Submit divides by the lifetime, so it must stay above zero.
    particle.lifetime = std::max(Pick(startLifetime_), 1e-3f);
    particle.size = Pick(startSize_);
    particle.color = startColor_;
    const Vector3 velocity = direction * Pick(startSpeed_);
    // World particles take the owner's place and rotation once, here, and then ignore its
    // movement. Local ones are converted whenever they are drawn, so they follow it.
    if (space_ == Space::world) {
        particle.position = Owner().ToWorld(offset);
        particle.velocity = Owner().Rotation() * velocity;
    } else {
        particle.position = offset;
        particle.velocity = velocity;
    }
    particles_.push_back(particle);
}

void ParticleSystem::OnFrame() {
    Simulate(Time::Delta());
}

void ParticleSystem::Simulate(float seconds) {
    // Gravity pulls down in the world, whichever way the system is turned.
    Vector3 fall = Vector3(0, -kGravity * gravityModifier_, 0);
    // ToWorld will turn local positions by the owner's rotation, so the pull is turned the
    // opposite way first. This is worked out in every step because the owner may have turned.
    if (space_ == Space::local) fall = glm::inverse(Owner().Rotation()) * fall;
    for (Particle& particle : particles_) {
        particle.age += seconds;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // movement.
        particle.velocity += fall * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Expired particles go before new ones are emitted, which frees their places under
    // maxParticles_. New ones start at age 0 and first move in the next step.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!playing_) return;

    const float before = time_;
    time_ += seconds;
    if (time_ < 0) return;
    // Only time after the delay, and within the duration unless looping, earns particles: a step
    // from -0.01 to 0.02 counts 0.02 seconds.
    const float from = std::max(before, 0.0f);
    const float to = looping_ ? time_ : std::min(time_, duration_);
    // Fractions carry over: at 10 a second, a frame of 0.016 seconds adds 0.16, so the seventh
    // frame reaches 1.12, emits one and keeps 0.12.
    emissionDebt_ += emissionRate_ * std::max(to - from, 0.0f);
    // Frame times don't add up exactly: a particle owed but for rounding is due.
    const int owed = static_cast<int>(emissionDebt_ + kRoundingSlack);
    emissionDebt_ -= static_cast<float>(owed);
    // The bursts that follow are taken in list order and stop at the first one not yet due, so the
    // list has to be sorted by time.
    Emit(owed);
    while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].time <= to) Emit(bursts_[nextBurst_++].count);
    if (time_ >= duration_) {
        if (!looping_) {
            playing_ = false;
        } else if (duration_ > 0) {
            // The overshoot is kept so that loops don't drift: with a duration of 5, a clock of
            // 5.02 becomes 0.02, and bursts due by then go out in this same frame. The rate has
            // already been paid for the whole step. A looping system with a duration of 0 never
            // wraps, so its bursts go out once.
            time_ -= duration_;
            nextBurst_ = 0;
            while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].time <= time_) Emit(bursts_[nextBurst_++].count);
        }
    }
}

Bounds ParticleSystem::WorldBounds() const {
    // Without particles the bounds shrink to a point at the owner.
    if (particles_.empty()) return {Owner().Position(), Owner().Position()};
    Bounds bounds{ToWorld(particles_[0].position), ToWorld(particles_[0].position)};
    float reach = 0;
    for (const Particle& particle : particles_) {
        const Vector3 at = ToWorld(particle.position);
        bounds.min = glm::min(bounds.min, at);
        bounds.max = glm::max(bounds.max, at);
        // Positions are centres, so the box grows by the largest size a particle may reach. A
        // quad's corner is only about 0.71 of its size from the centre, so the full size covers it
        // whichever way the quad faces.
        reach = std::max(reach, particle.size * std::max(sizeOverLifetime_.x, sizeOverLifetime_.y));
    }
    return {bounds.min - reach, bounds.max + reach};
}

void ParticleSystem::Submit(DrawList& list, const ViewInfo& view) {
    if (particles_.empty()) return;
    std::vector<Mesh::Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& particle : particles_) {
        // Runs from 0 towards 1 and stays below it, as Simulate removes a particle once its age
        // reaches its lifetime.
        const float life = particle.age / particle.lifetime;
        const float half = particle.size * Lerp(sizeOverLifetime_.x, sizeOverLifetime_.y, life) * 0.5f;
        const Color color = particle.color * Lerp(colorOverLifetime_[0], colorOverLifetime_[1], life);
        const Vector3 centre = ToWorld(particle.position);
        const Vector3 right = view.right * half;
        const Vector3 up = view.up * half;
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({centre - right - up, -view.forward, color, {0, 0}});
        vertices.push_back({centre - right + up, -view.forward, color, {0, 1}});
        vertices.push_back({centre + right + up, -view.forward, color, {1, 1}});
        vertices.push_back({centre + right - up, -view.forward, color, {1, 0}});
        // Two triangles share the diagonal from corner 0 to corner 2; base shifts them to this
        // particle's four vertices.
        for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    }
    quads_.Set(std::move(vertices), std::move(indices));
    // The vertices are already in world space, hence the identity matrix.
    list.Add(quads_, Matrix4(1), DrawMaterial(), *this);
}
