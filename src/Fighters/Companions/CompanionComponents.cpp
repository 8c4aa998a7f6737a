/*
 * Registers the seven component types that sit beside a fighter's state with the engine's
 * registry, in a single call, so that a new type of this folder needs its include and its name
 * added here.
 */
#include "Fighters/Companions/CompanionComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharRenderer.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Fighters/Companions/G_CharacterLanding.h"
#include "Fighters/Companions/G_CharacterMSCtrl.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"

void AddCompanionComponents(ComponentRegistry& registry) {
    registry.Add<G_CharacterPack, G_CharacterInput, G_CharacterLanding, G_CharacterModel, G_CharRenderer,
                 G_CharHomeSkill, G_CharacterMSCtrl>();
}
