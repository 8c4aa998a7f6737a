#pragma once

// Particles: camera-facing quads emitted at a rate and in bursts, each with a lifetime, a speed, a size and a colour
// that change over its life, falling with gravity. It simulates in the frame calls, on the frame clock, with a random
// source of its own (effects never change what the game draws from its random source), and draws all its particles
// as one mesh rebuilt for each view.

#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"

#include <random>
#include <vector>

/// A value picked evenly between two: a number in content, or [min, max].
struct FloatRange {
    float min = 0;
    float max = 0;
};
void ReadField(const FieldSource& source, FloatRange& value);

class ParticleSystem : public Renderer {
public:
    enum class Space { local, world };
    enum class EmitShape { point, sphere, cone };

    struct Burst {
        float time = 0;
        int count = 0;
        static void Describe(Schema<Burst>& schema);
    };

    /// The renderer's fields and "duration", "looping", "playOnAwake", "startDelay", "startLifetime",
    /// "startSpeed", "startSize", "startColor", "sizeOverLifetime" ([start, end] factors), "colorOverLifetime"
    /// ([start, end] tints), "gravityModifier", "simulationSpace", "emissionRate" (per second), "bursts"
    /// ([{"time", "count"}]), "maxParticles", "shape", "radius", "angle" (the cone's half angle, about +z), "seed".
    static void Describe(Schema<ParticleSystem>& schema);
    ParticleSystem() { SetCastShadows(false); }
    ~ParticleSystem() override;

    /// Starts emitting from the beginning of its duration; particles already alive go on.
    void Play();
    /// Emits no more; the particles alive live out their lives.
    void Stop();
    /// Removes every particle.
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    /// Playing, or with particles alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    float Duration() const { return duration_; }
    FloatRange StartLifetime() const { return startLifetime_; }
    Color StartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list, const ViewInfo& view) override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    std::shared_ptr<Material> DefaultMaterial() const override;
    void OnCreate() override;
    void OnFrame() override;
    void Simulate(float seconds);
    void EmitOne();
    float Pick(FloatRange range);
    Vector3 ToWorld(Vector3 point) const;

    float duration_ = 5;
    bool looping_ = true;
    bool playOnAwake_ = true;
    float startDelay_ = 0;
    FloatRange startLifetime_{1, 1};
    FloatRange startSpeed_{1, 1};
    FloatRange startSize_{0.2f, 0.2f};
    Color startColor_;
    Vector2 sizeOverLifetime_{1, 1};
    std::array<Color, 2> colorOverLifetime_{};
    float gravityModifier_ = 0;
    Space space_ = Space::local;
    float emissionRate_ = 10;
    std::vector<Burst> bursts_;
    int maxParticles_ = 1000;
    EmitShape shape_ = EmitShape::cone;
    float radius_ = 0;
    float angle_ = 25;
    int seed_ = 0;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;          // since Play, less the delay
    float emissionDebt_ = 0;  // particles owed to the rate
    size_t nextBurst_ = 0;
    std::minstd_rand random_;
    Mesh quads_;
};
