#pragma once

// A GLSL ES 3.00 program: content/shaders/<address>.vert and .frag. It is compiled on first use, which needs the
// window's context; a shader that doesn't compile throws a ContentError with the compiler's log at that point.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The uniforms that the renderer sets itself, named "u_" and the name below in the shaders.
enum class Builtin {
    model,
    viewProj,
    normalMatrix,
    cameraPos,
    time,
    ambient,
    skyDir,
    skyColor,
    skyShadowOn,
    skyMatrix,
    skyShadow,
    lightCount,
    lightPos,
    lightColor,
    lightSpot,
    lightSight,
    sightMap,
    sightArea,
    lightShadow,
    spotShadow,
    spotMatrix,
    receiveShadows,
    instanced,
    count
};

class Shader {
public:
    /// What the program asks for, as GL reports it.
    struct Uniform {
        std::string name;  // without "[0]"
        int location = -1;
        unsigned type = 0;
        int count = 1;
    };

    /// Null when either file is missing.
    static std::shared_ptr<Shader> Load(std::string_view address);
    static std::shared_ptr<Shader> FromSource(std::string name, std::string vertex, std::string fragment);
    ~Shader();

    const std::string& Name() const { return name_; }
    /// Compiles on the first call, and binds the program. A shader that doesn't compile throws the first time and is
    /// false from then on.
    bool Use() const;
    /// After Use. -1 when the program has no such uniform.
    int Location(std::string_view name) const;
    const std::vector<Uniform>& Uniforms() const;
    /// After Use; -1 when the program doesn't use it.
    int Location(Builtin builtin) const { return builtins_[static_cast<size_t>(builtin)]; }

private:
    Shader() = default;
    void Compile() const;

    std::string name_;
    std::string vertex_;
    std::string fragment_;
    mutable unsigned program_ = 0;
    mutable uint32_t generation_ = 0;
    mutable uint32_t failedIn_ = 0;  // the context in which it didn't compile
    mutable std::vector<Uniform> uniforms_;
    mutable std::array<int, static_cast<size_t>(Builtin::count)> builtins_{};
};
