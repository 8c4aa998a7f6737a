#pragma once

class ComponentRegistry;

/// The bots' map registry, the bot and creature brain and its developer view.
void AddBotComponents(ComponentRegistry& registry);
