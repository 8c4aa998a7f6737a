#pragma once

// The scene's render control. Just before its camera renders it draws the scene three times: the scene without the
// view light (SceneDiffRT), the view light's lighting of the lit layers (SceneViewRT) and the block map, the scene
// without fighters (MapViewRT). The composition material puts them together on a panel that the effect camera shows:
// the scene where the view light reaches, the dimmed block map where it doesn't, so that fighters out of sight vanish.
// It sizes the textures and the drawing size by the quality option, drops to low quality once when the frame rate is
// poor, and moves the view light with the local player.
//
// Costs: three renders of the main camera a frame (the last is the camera's own), each with its lights' shadow
// passes, and a full-screen composition. Where it bites: it must stand before the level manager in the scene file,
// which sets up the composition material and the view light at its creation. Without CurrentCam it does nothing per
// frame and the main camera draws straight to the screen. The
// lighting pass turns the ambient and sky light off while it renders, and the view light is on only during that pass: a
// reader of its enabled flag sees it off.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <memory>
#include <utility>
#include <vector>

class Camera;
class G_LevelMgr;
class Light;
class Material;
class MeshRenderer;
class RenderTexture;

class G_CameraRenderCtrl : public Component {
public:
    /// The cameras, materials, lights, effect textures, offsets and switches below that scene data sets.
    static void Describe(Schema<G_CameraRenderCtrl>& schema);

    G_CameraRenderCtrl();
    ~G_CameraRenderCtrl() override;

    // Quality

    /// Sizes the screen and the three pass textures by the quality option and binds them to the composition.
    void SetRenderQuality(float ScreenRatio);

    // The view light

    /// 0 point light following the player, 1 spot light carried by TrackPlayer; -1 the next one.
    void SwitchViewLightMode(int mode);
    /// Dawn hides the "ViewLight" objects and brightens the ambient; night brings them back.
    void SwitchLightMode(bool toDawn);
    /// Moves the block map under the composition by how far the player went since it was drawn.
    void SetMapViewTexOffset();

    // Effect operations, for scene data to bind

    void GaussianBlurScene(std::shared_ptr<RenderTexture> src, float radius, std::shared_ptr<RenderTexture> rt1,
                           std::shared_ptr<RenderTexture> rt2);
    void GaussianBlurLightScene(std::shared_ptr<RenderTexture> src, float radius);
    void GetSceneBrightPass(std::shared_ptr<RenderTexture> src);
    void HRDSceneRenderPass();
    void GetGreyScene(std::shared_ptr<RenderTexture> src, std::shared_ptr<RenderTexture> tar);
    void BloomViewLightScene(std::shared_ptr<RenderTexture> src, std::shared_ptr<RenderTexture> tar, int uv_inten);
    void CombineScene();
    void EnableHDR();
    void EnableVFog();
    /// The depth camera renders from where `camera` stands (none: where it stands itself).
    void RenderSceneDepthTex(Ref<Camera> camera);
    void RenderSceneFog();

    // Cameras
    Ref<Camera> CurrentCam;  // renders the passes
    Ref<Camera> FxCam;       // sees the panel
    Ref<Camera> DepthCam;
    /// Draws the fighters' head displays (layer 19) over the composition, so that the sight mask never cuts a name
    /// or a bar in two; the displays of fighters out of sight hide themselves. None: they are drawn in the scene.
    Ref<Camera> HeadCam;

    // Textures: the passes' are made by the quality set-up, the effects' come from scene data
    std::shared_ptr<RenderTexture> SceneDiffRT;
    std::shared_ptr<RenderTexture> SceneViewRT;
    std::shared_ptr<RenderTexture> MapViewRT;
    std::shared_ptr<RenderTexture> SceneBWRT;
    std::shared_ptr<RenderTexture> GaussianBlurRT1;
    std::shared_ptr<RenderTexture> GaussianBlurRT2;
    std::shared_ptr<RenderTexture> GreySceneRT1;
    std::shared_ptr<RenderTexture> GreySceneRT2;
    std::shared_ptr<RenderTexture> BrightRT1;
    std::shared_ptr<RenderTexture> BrightRT2;
    std::shared_ptr<RenderTexture> SceneBrightPass;
    std::shared_ptr<RenderTexture> HDR_RT;
    std::shared_ptr<RenderTexture> DepthRT;  // what DepthCam renders into, made at the first frame

    // Materials
    /// The composition: texture slots "_MainTex", "_LightingTex", "_BlockTex" and the float "_AreaLightMark" (1 shows
    /// everything, as from the plane; 0 hides what the view light doesn't reach).
    std::shared_ptr<Material> CombineFinal;
    std::shared_ptr<Material> BlurFX;
    std::shared_ptr<Material> HDRScene;
    std::shared_ptr<Material> GreyScene;
    std::shared_ptr<Material> BrightPass;
    std::shared_ptr<Material> DepthFog;
    Ref<MeshRenderer> RenderPanel;

    // Lights
    Ref<Light> ViewLight;
    std::vector<Ref<Object>> LightViewObjs;  // the objects tagged "ViewLight"
    Ref<Light> SkyLight;                     // scene data, else the scene's first directional light
    Color SkyLightColor_Night;
    Color SkyLightColor_Dawn;
    bool IsDawn = true;

    /// The scene pass's culling mask: the camera's own, with layer 17 by quality.
    LayerMask defaultLayer = kAllLayers;

    Ref<Object> TrackPlayer;
    Vector3 ViewLightOffset;
    Vector3 ViewLightOffset_Spot;
    int ViewLightMode = 0;

    // The low-frame-rate check
    bool CheckFPS = true;
    float CheckFPST = 10;
    int nCheckFPS = 0;
    float FPS_T = 0;
    bool bShowDialog = false;
    float DialogCT = 0;

    /// On from the local player's boarding of the plane until it lands (written by its parachute descent): fighters
    /// are drawn into the lighting and block-map passes, and map areas in reach show everything.
    bool RenderPlayerOnMapView = false;
    /// The scene texture's width and the screen's.
    int UsingRTWeight = 0;
    bool RMap = false;
    Vector3 LastPlayerPos;
    Vector3 LastMarkPos;
    bool bHDR = false;
    bool bVFog = false;
    Ref<G_LevelMgr> pLvMgr;

    // Sight

    /// Whether scenery hides `fighter` from the view light at eye height, by the head display's rule, so that the
    /// picture leaves it out; never while the picture shows everything (from the air, or while the area mask is on).
    /// The ray is cast once a frame for each fighter, however often it is asked.
    bool OutOfSight(Object& fighter) const;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Passes
    void Passes_Init();
    void BeforeRender();
    void AfterRender();
    bool PassesStopped();
    void ScenePass();
    void LightingPass();
    void BlockMapPass();
    void RenderInto(const std::shared_ptr<RenderTexture>& target, LayerMask mask, bool last);
    void SetViewLightOn(bool on);
    void SetSceneLightsOn(bool on);

    // Sight: a fighter out of sight is left out of the scene pass whole, with its ground shadow and sun shadow, which
    // would otherwise show where they reach ground in sight.
    bool ShowsEverything() const;
    void HideFightersOutOfSight();
    void ShowHiddenFighters();

    // Quality and the fallback
    static float ScreenRatioNow();
    void CheckFPS_Update();
    void Dialog_Update();
    void ShowDialog(bool show);

    // The view light
    void ViewLight_Update();

    // Effects
    void BlurSteps(const std::shared_ptr<RenderTexture>& src, float radius, const std::shared_ptr<RenderTexture>& rt1,
                   const std::shared_ptr<RenderTexture>& rt2, bool onPanel);
    void RenderPanelInto(const std::shared_ptr<Material>& material, const std::shared_ptr<RenderTexture>& target);

    std::shared_ptr<RenderTexture>* lastPassTarget_ = nullptr;
    float savedAmbient_ = 1;
    bool skyWasOn_ = false;
    bool lightsOff_ = false;
    Color sceneBackground_;
    int sceneClear_ = 0;  // the camera's own clear flags, which the passes stopped under the result panel drop
    LayerMask skyMask_ = kAllLayers;
    LayerMask fxMask_ = 0;
    std::vector<std::pair<Ref<Object>, int>> hiddenParts_;  // moved off their layers for this frame's scene pass
    mutable std::vector<std::pair<Ref<Object>, bool>> sightThisFrame_;  // each fighter asked about, out of sight
    mutable int sightFrame_ = -1;
};
