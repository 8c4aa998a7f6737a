/*
 * Holds a shader's sources and builds the GL program from them when Use first needs it. Compile
 * notes the context generation beside the program; Use drops a program whose context is gone and
 * builds it again from the kept sources. Compile also fills the uniform list and the built-in
 * locations, so lookups count only after Use.
 */
#include "Engine/Render/Shader.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Names.h"
#include "Engine/Render/Gl.h"

#include <algorithm>

std::shared_ptr<Shader> Shader::Load(std::string_view address) {
    const std::string base = "shaders/" + std::string(address);
    auto vertex = ContentFiles::ReadBytes(base + ".vert");
    auto fragment = ContentFiles::ReadBytes(base + ".frag");
    if (!vertex || !fragment) return nullptr;
    return FromSource(std::string(address), std::move(*vertex), std::move(*fragment));
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string vertex, std::string fragment) {
    std::shared_ptr<Shader> shader(new Shader);
    shader->name_ = std::move(name);
    shader->vertex_ = std::move(vertex);
    shader->fragment_ = std::move(fragment);
    return shader;
}

Shader::~Shader() {
    // A program of a lost context went with it, and its number may now name another object.
    if (program_ && Gl::Alive(generation_)) glDeleteProgram(program_);
}

void Shader::Compile() const {
    const GLuint program = Gl::BuildProgram(vertex_, fragment_, "shaders/" + name_);
    program_ = program;
    generation_ = Gl::Generation();

    uniforms_.clear();
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        Uniform uniform{name, glGetUniformLocation(program, name), type, size};
        // GL reports an array as "u_lightPos[0]"; the list keeps "u_lightPos", with the array's
        // size in count.
        if (const size_t bracket = uniform.name.find('['); bracket != std::string::npos) uniform.name.resize(bracket);
        if (uniform.location >= 0) uniforms_.push_back(std::move(uniform));
    }
    // Searches the list just filled, so it must follow the loop above.
    for (size_t i = 0; i < builtins_.size(); ++i) {
        const std::string name = "u_" + std::string(EnumName(static_cast<Builtin>(i)));
        builtins_[i] = Location(name);
    }
}

bool Shader::Use() const {
    if (program_ && !Gl::Alive(generation_)) program_ = 0;
    if (!program_ && failedIn_ == Gl::Generation()) return false;
    if (!program_) {
        // Set before Compile because a throw leaves the function there: a failure in generation 3
        // leaves 3 here, and later calls return false until the generation changes.
        failedIn_ = Gl::Generation();
        Compile();
        failedIn_ = 0;
    }
    glUseProgram(program_);
    return true;
}

int Shader::Location(std::string_view name) const {
    for (const Uniform& uniform : uniforms_) {
        if (uniform.name == name) return uniform.location;
    }
    return -1;
}

const std::vector<Shader::Uniform>& Shader::Uniforms() const {
    return uniforms_;
}
