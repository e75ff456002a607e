/*
 * Draws a line through the object's children every frame and, on a cut, unhooks the last child and
 * fades the line before destroying the object. The links are gathered once, by whichever of Start
 * and Cut runs first, and Update copies their positions into the line by index. Cut suspends
 * between fade steps, so Update can keep the line on the falling links meanwhile.
 */
#include "src/mechanisms/MyRope.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/LineRenderer.h"

namespace game {

void MyRope::Collect() {
  if (collected_) return;
  collected_ = true;
  line_ = engine::Ref<engine::LineRenderer>(object().GetComponent<engine::LineRenderer>());
  if (!line_)
    log().Error("MyRope: \"" + object().name() + "\" has no LineRenderer; the rope is not drawn");
  engine::Transform& t = object().transform();
  chains_.clear();
  for (int i = 0; i < t.childCount(); ++i) chains_.emplace_back(&t.GetChild(i)->object());
  if (engine::LineRenderer* l = line_.get()) {
    l->sortingOrder = order;
    l->startWidth = l->endWidth = width;
    l->useWorldSpace = true;
    l->SetPositionCount(static_cast<int>(chains_.size()));
  }
}

void MyRope::Start() { Collect(); }

void MyRope::Update() {
  engine::LineRenderer* l = line_.get();
  if (!l) return;
  // A link that has gone keeps its last drawn point, because the point count is fixed in Collect.
  for (std::size_t i = 0; i < chains_.size(); ++i)
    if (engine::Object* link = chains_[i].get())
      l->SetPosition(static_cast<int>(i), link->transform().position().xy());
}

engine::Routine MyRope::Cut() {
  engine::Ref<MyRope> self(this);
  Collect();
  // Set here rather than in StartCut, so a cut run on another runner also blocks a later StartCut.
  cutting_ = true;
  engine::Object* last = chains_.empty() ? nullptr : chains_.back().get();
  engine::HingeJoint2D* hinge = last ? last->GetComponent<engine::HingeJoint2D>() : nullptr;
  if (hinge) {
    hinge->SetConnectedBody(nullptr);
    hinge->SetEnabled(false);
  } else {
    // Nothing to unhook: the rope still fades and goes, so whoever cut it sees it gone.
    log().Warning("MyRope: \"" + object().name() +
                  "\" has no hinged last link to cut; it only fades out");
  }
  float alpha = 1;
  do {
    // The first step shows 0.9 at once, the next 0.8 after 0.1 s, and so on.
    alpha -= 0.1f;
    if (engine::LineRenderer* l = line_.get())
      l->startColor = l->endColor = engine::Color{0.5f, 0.5f, 0.5f, alpha};
    co_await engine::Wait(0.1f);
    // The rope may be destroyed during the wait, so no member is touched before this check.
    if (!self) co_return;
  } while (alpha > 0);
  world().Destroy(&object());
}

void MyRope::StartCut() {
  if (cutting_) return;
  StartRoutine(Cut());
}

}  // namespace game
