#pragma once

class ComponentRegistry;

/// Every component class that the game's content may name.
const ComponentRegistry& GameComponents();
