/*
 * Ties six component classes to string names in the registry. The four collider shapes are
 * registered as concrete types, so their shared base, Collider2D, gets no name of its own here.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysics(ComponentRegistry& registry) {
  registry.Register<Rigidbody2D>("Rigidbody2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
  registry.Register<EdgeCollider2D>("EdgeCollider2D");
  registry.Register<HingeJoint2D>("HingeJoint2D");
}

}  // namespace engine
