/*
 * Component types for tests that load scenes, and the call that makes them known to a registry.
 * Each type's Fields pairs a key in the scene data with the member it fills. Door combines many
 * kinds of field with a record of its waking, so a test can check both what was loaded and when.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

namespace content_test {

enum class Side { Left, Right };

}  // namespace content_test

// A specialisation has to stand outside content_test, so that namespace is closed before it and
// opened again after.
template <>
struct engine::EnumNames<content_test::Side> {
  static constexpr std::pair<content_test::Side, const char*> kValues[] = {
      {content_test::Side::Left, "Left"}, {content_test::Side::Right, "Right"}};
};

namespace content_test {

struct Hinge {
  float angle = 0;
  engine::Color color;
  void Fields(engine::FieldVisitor& v) {
    v("angle", angle);
    v("color", color);
  }
};

class Switch : public engine::Behaviour {
 public:
  bool on = false;
  void Fields(engine::FieldVisitor& v) { v("on", on); }
};

/// Every kind of field, and a note of what it saw when it woke.
class Door : public engine::Behaviour {
 public:
  Side side = Side::Left;
  int hits = 0;
  std::int64_t big = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  engine::Vec2 size;
  engine::Vec3 offset;
  engine::Color tint;
  engine::Ref<engine::Object> target;
  engine::Ref<Switch> switch_;
  std::vector<engine::Ref<engine::Object>> list;
  std::vector<double> values;
  std::vector<Side> sides;
  Hinge hinge;

  // These two are left out of Fields: they are written by Awake, not by scene data.
  bool awakeSawSwitch = false;
  int awakes = 0;

  void Fields(engine::FieldVisitor& v) {
    v("side", side);
    v("hits", hits);
    v("big", big);
    v("speed", speed);
    v("flag", flag);
    v("label", label);
    v("size", size);
    v("offset", offset);
    v("tint", tint);
    v("target", target);
    // The member ends in an underscore because switch is a C++ keyword; the key has none.
    v("switch", switch_);
    v("list", list);
    v("values", values);
    v("sides", sides);
    v("hinge", hinge);
  }
  void Awake() override {
    ++awakes;
    awakeSawSwitch = static_cast<bool>(switch_);
  }
};

inline void RegisterTestComponents(engine::ComponentRegistry& registry) {
  registry.Register<Switch>("Switch");
  registry.Register<Door>("Door");
}

}  // namespace content_test
