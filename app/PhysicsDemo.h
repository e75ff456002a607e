#pragma once

namespace engine {
class Runtime;
}

/// A headless physics scene built in code: a pile of boxes on the ground and a hinged lever
/// that a scripted finger taps every two seconds (each tap kicks it up; its limits stop it).
/// With `scriptedFinger` off (a replay brings its own fingers) nothing taps by itself.
/// Needs the runtime's play services (physics, input, touches).
void BuildPhysicsDemo(engine::Runtime& runtime, bool scriptedFinger);
