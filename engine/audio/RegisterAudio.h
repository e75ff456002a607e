#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the audio components (AudioSource) under the names content files use.
void RegisterAudio(ComponentRegistry& registry);

}  // namespace engine
