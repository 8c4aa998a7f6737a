/*
 * Repeats the bots' cover search from this object's place and turns the points into outlines on
 * demand. OnFirstFrame sets the layer mask that OnFrame searches with, and DrawCircles only reads
 * the stored points, so drawing never starts a search.
 */
#include "Fighters/Bots/D_ShowHidePos.h"

#include "Engine/Core/Schema.h"
#include "Fighters/Bots/BotSight.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include <algorithm>
#include <cmath>

void D_ShowHidePos::Describe(Schema<D_ShowHidePos>& schema) {
    schema.Field("MarkObj", &D_ShowHidePos::MarkObj);
    schema.Field("m_Transform", &D_ShowHidePos::m_Transform);
    schema.Field("m_Radius", &D_ShowHidePos::m_Radius);
    schema.Field("m_Theta", &D_ShowHidePos::m_Theta);
    schema.Field("m_Color", &D_ShowHidePos::m_Color);
}

void D_ShowHidePos::OnFirstFrame() {
    MarkHidePos.clear();
    // Taken from the brain, so that the view searches the same layers as the bots do.
    CheckPlayerLayer = G_AI_CharacterCtrl::kObstacleLayers;
}

void D_ShowHidePos::OnFrame() {
    if (!MarkObj) return;
    const Vector3 own = Owner().Position();
    const Vector3 mark = MarkObj->Position();
    // Returning here leaves the earlier points in place instead of clearing them.
    if (Distance(own, mark) >= kMarkReach) return;
    MarkHidePos = BotSight::FindHidePos(own, Owner().Forward(), mark, static_cast<LayerMask>(CheckPlayerLayer));
}

std::vector<std::vector<Vector3>> D_ShowHidePos::DrawCircles() {
    std::vector<std::vector<Vector3>> circles;
    // The lower bound keeps a zero or negative m_Theta from breaking the division below.
    const float step = std::max(m_Theta, kMinTheta);
    // Rounded up so that the steps cover the full turn: 0.25 radians gives 26 points, and the last
    // gap is shorter than the others.
    const int steps = static_cast<int>(std::ceil(2 * kPi / step));
    for (const Vector3& point : MarkHidePos) {
        if (m_Transform) m_Transform->SetPosition(point);
        const Vector3 centre = point + kUp * kDrawHeight;
        std::vector<Vector3>& circle = circles.emplace_back();
        for (int i = 0; i < steps; ++i) {
            const float angle = static_cast<float>(i) * step;
            circle.push_back(centre + Vector3(std::cos(angle), 0, std::sin(angle)) * m_Radius);
        }
        // Repeating the first point closes the outline, so 26 steps make 27 points.
        circle.push_back(circle.front());
    }
    return circles;
}
