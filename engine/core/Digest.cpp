/*
 * Folds simulation state into one 64-bit number, so two runs can be compared by a single value.
 * The world walk feeds names, flags, child counts and transforms into a byte-wise hash; the
 * runtime digest hashes that result with clocks and random state. Feeding order is part of the
 * result.
 */
#include "engine/core/Digest.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(T v) {
    Bytes(&v, sizeof v);
  }
  void Float(float f) {
    if (f == 0.0f) f = 0.0f;  // -0 and +0 are the same state
    Value(f);
  }
};
}  // namespace

std::uint64_t WorldDigest(const World& world) {
  Fnv fnv;
  world.ForEachObject([&](const Object& o) {
    fnv.Bytes(o.name().data(), o.name().size());
    // Bit 0 is the object's own flag and bit 1 the effective one, so 1 means on by itself but off
    // in the hierarchy.
    fnv.Value(static_cast<std::uint8_t>(o.activeSelf() | (o.activeInHierarchy() << 1)));
    // The child count puts the tree's shape into the hash.
    fnv.Value(static_cast<std::uint32_t>(o.children().size()));
    const Transform& t = o.transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    for (float f : {p.x, p.y, p.z, t.rotation(), s.x, s.y, s.z}) fnv.Float(f);
  });
  return fnv.h;
}

std::uint64_t RuntimeDigest(Runtime& runtime) {
  Fnv fnv;
  fnv.Value(WorldDigest(runtime.world()));
  fnv.Value(runtime.time.frameCount);
  fnv.Value(runtime.time.fixedStepCount);
  fnv.Value(runtime.time.time);
  fnv.Value(runtime.random.StateHash());
  return fnv.h;
}

std::string DigestText(std::uint64_t digest) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
  return buf;
}

}  // namespace engine
