#pragma once

// Every message of the battle link.

#include "Net/Wire/BattleCombatMessages.h"
#include "Net/Wire/BattleFighterMessages.h"
#include "Net/Wire/BattleFlowMessages.h"
#include "Net/Wire/BattleItemMessages.h"
#include "Net/Wire/BattleMoveMessages.h"
#include "Net/Wire/BattleSessionMessages.h"
