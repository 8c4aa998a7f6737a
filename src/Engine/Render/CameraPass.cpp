/*
 * Renders one camera from start to end. Run derives the view's planes from the camera's matrix,
 * then PrepareLights picks the lights and draws their shadow maps before the camera's own target
 * is bound. Visible renderers submit their meshes to a DrawList, which is sorted and cut into runs
 * that share one set-up of material and lights. DrawBatch draws such a run by instancing, merging
 * or single calls. The steps share GL's global state and the LightSetup, whose lights and textures
 * are borrowed from the live lights, so it must not outlast the render.
 */
#include "Engine/Render/CameraPass.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/InstanceBatch.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshMerge.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RenderWorld.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ScreenTarget.h"
#include "Engine/Render/Shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace {

/// Lights are listed with the spot's axis and the cosine of its half angle; a point light has this in place of one.
constexpr float kNoSpot = -2;

// Drops the alpha and scales linearly without a clamp, so the result may pass 1: (1, 0.5, 0) at
// intensity 2 gives (2, 1, 0).
Vector3 Rgb(Color color, float intensity) {
    return Vector3(color.r, color.g, color.b) * intensity;
}

// Clears inside the scissor rectangle that BindTarget set, so it must run after it; a camera with
// a partial rect then leaves the rest of the target alone.
void Clear(const Camera& camera) {
    const Camera::ClearFlags flags = camera.GetClearFlags();
    if (flags == Camera::ClearFlags::nothing) return;
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (flags != Camera::ClearFlags::depth) {
        const Color background = camera.BackgroundColor();
        glClearColor(background.r, background.g, background.b, background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // glClear obeys the depth mask: if an earlier draw left depth writes off, the old depth would
    // survive the clear.
    glDepthMask(GL_TRUE);
    glClear(bits);
}

// Sets the scissor to the same rectangle as the viewport, because a viewport alone doesn't limit
// glClear. The scissor test stays on until Run ends.
void BindTarget(const Camera& camera) {
    if (const auto& target = camera.TargetTexture()) {
        target->Bind();
    } else {
        ScreenTarget::Bind();
    }
    const Rect pixels = camera.PixelRect();
    // Corner and size are rounded separately to whole pixels: a rect from 100.4 that is 300.3 wide
    // becomes 100 and 300.
    const Vector2Int min(glm::round(pixels.min));
    const Vector2Int size(glm::round(pixels.size));
    glViewport(min.x, min.y, size.x, size.y);
    glScissor(min.x, min.y, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
}

// The values stand in the order of ViewInfo's fields, with the axes taken by turning the world's
// axes by the owner's rotation.
ViewInfo ViewOf(const Camera& camera) {
    const Object& owner = camera.Owner();
    const Quaternion rotation = owner.Rotation();
    return {owner.Position(),  rotation * kForward,           rotation * kUp,
            rotation * kRight, camera.ViewProjectionMatrix(), camera.Orthographic()};
}

// Skips renderers that are gone or not live, those on layers outside the culling mask, and those
// whose bounds miss the frustum, with the cheap tests first. The list's viewer must be set
// beforehand, as Submit is given it.
void Collect(DrawList& list, const Camera& camera, const Frustum& frustum) {
    const LayerMask mask = camera.CullingMask();
    // Submitting may not change the list, but a renderer may die in a listener between two renders.
    const std::vector<Ref<Renderer>> renderers = RenderWorld::Get().renderers;
    for (const Ref<Renderer>& renderer : renderers) {
        Renderer* live = renderer.Get();
        if (!live || !live->IsLive() || !(mask & LayerBit(live->Owner().Layer()))) continue;
        if (!frustum.Intersects(live->WorldBounds())) continue;
        Faults::Contain(live, [&] { live->Submit(list, list.Viewer()); });
    }
}

// Uploads the lights as one batch sees them. The item stands for its whole batch, which is sound
// because SameBatch requires equal layer and shadow flag. GL ignores a uniform at location -1, so
// a shader may leave out those it doesn't use.
void SetLights(const Shader& shader, const LightSetup& lights, const DrawList::Item& item) {
    const LayerMask layer = LayerBit(item.layer);
    glUniform3fv(shader.Location(Builtin::ambient), 1, glm::value_ptr(lights.ambient));
    const bool skyLights = lights.sky && (lights.sky->CullingMask() & layer);
    // A sky light that doesn't light this layer is sent as black, so the shader needs no separate
    // switch.
    const Vector3 skyColor = skyLights ? lights.skyColor : Vector3(0);
    glUniform3fv(shader.Location(Builtin::skyDir), 1, glm::value_ptr(lights.skyDirection));
    glUniform3fv(shader.Location(Builtin::skyColor), 1, glm::value_ptr(skyColor));
    // Carries the strength and not just a flag; 0 means no sky shadow.
    const float skyShadow = item.receiveShadows && lights.skyShadow ? lights.skyShadowStrength : 0;
    glUniform1f(shader.Location(Builtin::skyShadowOn), skyShadow);
    glUniformMatrix4fv(shader.Location(Builtin::skyMatrix), 1, GL_FALSE, glm::value_ptr(lights.skyMatrix));

    // Zeroed and uploaded at full length, so the slots past `count` hold zeros and not the lights
    // of the batch before.
    std::array<Vector4, Light::kMaxLocalLights> position{}, color{}, spot{};
    std::array<float, Light::kMaxLocalLights> sight{}, shadow{};
    int count = 0;
    for (const Light* light : lights.local) {
        // A skipped light takes no slot. With three lights of which the second is masked out, the
        // first and third fill slots 0 and 1, and their shadow strengths move with them.
        if (!(light->CullingMask() & layer)) continue;
        const Object& owner = light->Owner();
        // The range travels in w and is kept above zero.
        position[count] = Vector4(owner.Position(), std::max(light->Range(), 1e-3f));
        color[count] = Vector4(Rgb(light->GetColor(), light->Intensity()), 0);
        const bool isSpot = light->GetType() == Light::Type::spot;
        // A spot of 60 degrees sends cos(30°), about 0.87. kNoSpot lies below -1, so it can't be
        // taken for a real cosine.
        spot[count] = Vector4(owner.Forward(), isSpot ? std::cos(light->SpotAngle() * 0.5f * kDegToRad) : kNoSpot);
        // At most one light has the sight mask and one the spot map; the others send 0 here and so
        // read neither.
        sight[count] = light == lights.sightLight && item.receiveShadows ? lights.sightStrength : 0;
        shadow[count] = light == lights.spotLight && item.receiveShadows ? lights.spotStrength : 0;
        ++count;
    }
    glUniform1i(shader.Location(Builtin::lightCount), count);
    glUniform4fv(shader.Location(Builtin::lightPos), Light::kMaxLocalLights, glm::value_ptr(position[0]));
    glUniform4fv(shader.Location(Builtin::lightColor), Light::kMaxLocalLights, glm::value_ptr(color[0]));
    glUniform4fv(shader.Location(Builtin::lightSpot), Light::kMaxLocalLights, glm::value_ptr(spot[0]));
    glUniform1fv(shader.Location(Builtin::lightSight), Light::kMaxLocalLights, sight.data());
    glUniform1fv(shader.Location(Builtin::lightShadow), Light::kMaxLocalLights, shadow.data());
    glUniformMatrix4fv(shader.Location(Builtin::spotMatrix), 1, GL_FALSE, glm::value_ptr(lights.spotMatrix));
    glUniform4fv(shader.Location(Builtin::sightArea), 1, glm::value_ptr(lights.sightArea));
}

/// Binds the shadow textures to the units after the material's. A sampler must never be left on a depth texture
/// that it doesn't compare, so both are always bound.
void BindShadowTextures(const Shader& shader, const LightSetup& lights, int unit) {
    // Takes three units in a row: when `unit` is 2, the sky map goes to 2, the sight mask to 3 and
    // the spot map to 4. A light without a map binds texture 0.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, lights.skyShadow ? lights.skyShadow->Handle() : 0);
    glUniform1i(shader.Location(Builtin::skyShadow), unit);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit + 1));
    glBindTexture(GL_TEXTURE_2D, lights.sightMask ? lights.sightMask->Handle() : 0);
    glUniform1i(shader.Location(Builtin::sightMap), unit + 1);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit + 2));
    glBindTexture(GL_TEXTURE_2D, lights.spotShadow ? lights.spotShadow->Handle() : 0);
    glUniform1i(shader.Location(Builtin::spotShadow), unit + 2);
    // Leaves unit 0 active again, so that later texture calls that don't choose a unit don't
    // replace a shadow map.
    glActiveTexture(GL_TEXTURE0);
}

/// Takes the brightest directional light as the sky light, and gives the point and spot lights that reach into the
/// view, nearest to the camera first, as many as shaders take.
std::vector<Light*> ChooseLights(const Camera& camera, const Frustum& frustum, LightSetup& setup) {
    // Distances are stored beside the lights so that they are measured once and not in each
    // comparison.
    std::vector<std::pair<float, Light*>> local;
    const Vector3 eye = camera.Owner().Position();
    for (const Ref<Light>& ref : RenderWorld::Get().lights) {
        Light* light = ref.Get();
        if (!light || !light->IsLive() || light->Intensity() <= 0) continue;
        if (light->GetType() == Light::Type::directional) {
            // The comparison is strict, so of two equally bright lights the earlier in the list
            // stays the sky light.
            if (!setup.sky || light->Intensity() > setup.sky->Intensity()) setup.sky = light;
            continue;
        }
        // Tested as a sphere of the light's range, for spots as well, so a spot that points away
        // from the view can still take a slot.
        const Vector3 position = light->Owner().Position();
        if (frustum.Intersects(position, light->Range())) local.emplace_back(Distance(position, eye), light);
    }
    std::stable_sort(local.begin(), local.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Light*> chosen;
    for (const auto& [distance, light] : local) {
        // The list is sorted by now, so what falls past the limit is the farthest lights.
        if (chosen.size() < Light::kMaxLocalLights) chosen.push_back(light);
    }
    return chosen;
}

// Fills in the sky part of the set-up. When the light casts no shadow it returns early, and
// skyShadow stays null with strength 0, which SetLights and BindShadowTextures take as no shadow.
void SetSkyLight(const Camera& camera, Light& sky, LightSetup& setup) {
    // Negated because the light shines along its forward, while shaders get the direction towards
    // it.
    setup.skyDirection = -sky.Owner().Forward();
    setup.skyColor = Rgb(sky.GetColor(), sky.Intensity());
    if (sky.GetShadows() == Light::Shadows::none || sky.ShadowStrength() <= 0) return;
    setup.skyMatrix = ShadowPasses::RenderSkyShadow(camera, sky);
    setup.skyShadow = &sky.ShadowTarget();
    setup.skyShadowStrength = sky.ShadowStrength();
}

/// The renderer's uniforms of one item, for a shader that takes its pose from them.
void SetPose(const Shader& shader, const Matrix4& model) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model stretched by 2 along x halves the normal's x. The result isn't of unit length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(shader.Location(Builtin::model), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(shader.Location(Builtin::normalMatrix), 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

/// Draws `count` copies of one mesh in one call.
void DrawInstanced(int instanced, const DrawList::Item* items, size_t count) {
    // The batch is shared by all callers, so it is emptied before the copies' matrices go in.
    InstanceBatch& batch = InstanceBatch::Get();
    batch.Clear();
    for (size_t i = 0; i < count; ++i) batch.Add(items[i].model);
    glUniform1f(instanced, 1);
    items[0].mesh->DrawInstanced(batch.Upload(), batch.Count());
    // A program keeps its uniforms between draws, so without this reset a later single draw with
    // the shader would still take its pose from the instance attributes.
    glUniform1f(instanced, 0);
}

/// Items that share material, layer and shadow flag, with one set-up of the material and the lights: copies of one
/// mesh in one call where the shader can be drawn instanced, small meshes merged into one, the rest one by one.
void DrawBatch(const ViewInfo& view, const LightSetup& lights, const DrawList::Item* items, size_t count) {
    const DrawList::Item& first = items[0];
    // Stays -1 when Bind doesn't finish, and then the batch is left out while the rest of the list
    // is still drawn.
    int unit = -1;
    Faults::Contain(nullptr, [&] { unit = first.material->Bind(); });
    if (unit < 0) return;
    const Shader& shader = *first.material->GetShader();
    glUniformMatrix4fv(shader.Location(Builtin::viewProj), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(shader.Location(Builtin::cameraPos), 1, glm::value_ptr(view.position));
    glUniform1f(shader.Location(Builtin::time), static_cast<float>(Time::Now()));
    glUniform1f(shader.Location(Builtin::receiveShadows), first.receiveShadows ? 1.0f : 0.0f);
    // Having the ambient uniform marks a shader as lit; others skip the cost of the light uniforms
    // and shadow textures.
    if (shader.Location(Builtin::ambient) >= 0) {
        SetLights(shader, lights, first);
        BindShadowTextures(shader, lights, unit);
    }
    const int instanced = shader.Location(Builtin::instanced);
    MeshMerge& merge = MeshMerge::Get();
    const auto pose = [&shader](const Matrix4& model) { SetPose(shader, model); };
    // The list comes sorted by mesh within a material, so copies of one mesh stand together; a transparent
    // material's items keep their order from back to front, which every step below keeps too.
    for (size_t run = 0; run < count;) {
        // Finds the run of neighbours with the same mesh. For meshes A A A B C the runs are 3, 1
        // and 1: the As can go in one instanced call, while B and C are merged or drawn alone.
        size_t end = run + 1;
        while (end < count && items[end].mesh == items[run].mesh) ++end;
        if (end - run > 1 && instanced >= 0) {
            // Merged meshes are still waiting undrawn, and they come earlier in the list, so they
            // must go first to keep back-to-front order.
            merge.Flush(pose);
            DrawInstanced(instanced, items + run, end - run);
        } else {
            for (size_t i = run; i < end; ++i) {
                if (MeshMerge::Fits(*items[i].mesh)) {
                    merge.Add(*items[i].mesh, items[i].model);
                    continue;
                }
                // Flushed before the pose is set, both for the order and so that this item's pose
                // is the last one set before its draw.
                merge.Flush(pose);
                pose(items[i].model);
                items[i].mesh->Draw();
            }
        }
        run = end;
    }
    // Draws what is still waiting while this batch's material is bound; the next batch binds its
    // own.
    merge.Flush(pose);
}

}  // namespace

// A point is inside when its clip x, y and z lie between -w and w. GLM stores columns, so after
// the transpose t[i] is row i, and row 3 plus row 0 gives w + x, which is at least 0 inside the
// left plane. The normals therefore point inwards.
Frustum::Frustum(const Matrix4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Scaled to unit normals, w included, so that plane tests give world units that can be
    // compared with a radius or a box's reach. The lower bound avoids dividing by zero.
    for (Vector4& plane : planes_) plane /= std::max(Length(Vector3(plane)), 1e-12f);
}

// `reach` is how far the box extends along the normal. With normal (1, 0, 0) and half size (2, 1,
// 1) it is 2: a centre 3 behind the plane is culled, one 1 behind is kept. A box near a corner may
// pass though it is out of view, which costs a draw but loses nothing visible.
bool Frustum::Intersects(const Bounds& bounds) const {
    const Vector3 centre = bounds.Centre();
    const Vector3 half = bounds.Size() * 0.5f;
    for (const Vector4& plane : planes_) {
        const Vector3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), half);
        if (glm::dot(normal, centre) + plane.w < -reach) return false;
    }
    return true;
}

bool Frustum::Intersects(Vector3 centre, float radius) const {
    for (const Vector4& plane : planes_) {
        if (glm::dot(Vector3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
}

namespace CameraPass {

LightSetup PrepareLights(const Camera& camera, const Frustum& frustum) {
    LightSetup setup;
    setup.ambient = Rgb(Ambient::GetColor(), Ambient::Intensity());
    std::vector<Light*> local = ChooseLights(camera, frustum, setup);
    if (Light* sky = const_cast<Light*>(setup.sky)) SetSkyLight(camera, *sky, setup);
    // The list runs from nearest to farthest, so the nearest light that wants each kind of map
    // gets it. Later ones still light the scene, but without a shadow.
    for (Light* light : local) {
        setup.local.push_back(light);
        if (light->GetShadows() == Light::Shadows::none || light->ShadowStrength() <= 0) continue;
        if (!light->SightShadows() && !setup.spotLight) {
            setup.spotMatrix = ShadowPasses::RenderSpotShadow(*light);
            setup.spotShadow = &light->ShadowTarget();
            setup.spotLight = light;
            setup.spotStrength = light->ShadowStrength();
        } else if (light->SightShadows() && !setup.sightLight) {
            setup.sightArea = ShadowPasses::RenderSightMask(*light);
            setup.sightMask = &light->ShadowTarget();
            setup.sightLight = light;
            setup.sightStrength = light->ShadowStrength();
        }
    }
    return setup;
}

// Cuts the list where SameBatch fails against the run's first item. Only neighbours are joined, so
// materials A A B A make three batches; sorting first keeps the number low.
void Draw(const DrawList& list, const LightSetup& lights) {
    const std::vector<DrawList::Item>& items = list.Items();
    for (size_t first = 0; first < items.size();) {
        size_t end = first + 1;
        while (end < items.size() && DrawList::SameBatch(items[first], items[end])) ++end;
        DrawBatch(list.Viewer(), lights, items.data() + first, end - first);
        first = end;
    }
}

void Run(Camera& camera) {
    const Frustum frustum(camera.ViewProjectionMatrix());
    // Shadow maps are drawn into textures of their own, so this comes before BindTarget; the other
    // way round, the camera would draw with their target and viewport still set.
    const LightSetup lights = PrepareLights(camera, frustum);
    BindTarget(camera);
    Clear(camera);
    // Front faces wind clockwise in a left-handed world.
    glFrontFace(GL_CW);
    DrawList list;
    // Must come before Collect, since DrawList::Add measures an item's distance from the viewer as
    // it is added.
    list.SetViewer(ViewOf(camera));
    Collect(list, camera, frustum);
    list.Sort();
    Draw(list, lights);
    // Both are global GL state; left as they are, they could crop the next clear or keep it from
    // touching depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace CameraPass
