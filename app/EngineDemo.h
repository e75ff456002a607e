#pragma once

namespace engine {
class Runtime;
}

/// A small headless scene that exercises the engine until the game's scenes take over: pebbles
/// dropped by a routine bounce on the ground and are destroyed a few seconds later.
void BuildEngineDemo(engine::Runtime& runtime);
