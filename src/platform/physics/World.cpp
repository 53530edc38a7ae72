// The physics world and its bodies, on Box2D.
#include "physics/World.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace Physics
{
namespace
{
// Bodies carry no shapes; a unit mass lets gravity move them (a shapeless dynamic body has none).
void GiveUnitMass(b2Body& body)
{
    b2MassData mass;
    mass.mass = 1;
    mass.center = b2Vec2(0, 0);
    // With no rotational inertia Box2D gives the body no turning response, so it moves without
    // rotating.
    mass.I = 0;
    body.SetMassData(&mass);
}
} // namespace

World::World(Engine::Vector2 gravity) : _world(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {}

World::~World()
{
    // Bodies may outlive the world. With both pointers cleared, their destructors don't call back
    // into it and their other methods skip the Box2D part.
    for (Rigidbody2D* body : _bodies)
    {
        body->_world = nullptr;
        body->_body = nullptr;
    }
}

Engine::Vector2 World::Gravity() const
{
    const b2Vec2 g = _world->GetGravity();
    return {g.x, g.y};
}

void World::Step(float seconds)
{
    if (seconds <= 0)
    {
        return;
    }
    // Before the step, bodies of inactive objects are disabled and kinematic ones are moved to
    // where their objects now are. After it, only dynamic bodies write back, so physics never
    // overrides a kinematic object's position.
    for (Rigidbody2D* body : _bodies)
    {
        const bool simulated = body->Simulated();
        if (body->_body != nullptr)
            body->_body->SetEnabled(simulated);
        if (simulated && body->_kinematic)
            body->PullFromObject();
    }
    // Box2D's solver runs 8 velocity and 3 position iterations.
    _world->Step(seconds, 8, 3);
    for (Rigidbody2D* body : _bodies)
    {
        if (body->Simulated() && !body->_kinematic)
            body->PushToObject();
    }
}

b2Body* World::CreateBody(Rigidbody2D& owner)
{
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* body = _world->CreateBody(&definition);
    GiveUnitMass(*body);
    _bodies.push_back(&owner);
    return body;
}

void World::DestroyBody(Rigidbody2D& owner)
{
    // The pointer is removed first, so Step can't reach a body whose owner is being destroyed.
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &owner), _bodies.end());
    if (owner._body != nullptr)
    {
        _world->DestroyBody(owner._body);
    }
}

Rigidbody2D::Rigidbody2D(World& world) : _world(&world)
{
    _body = world.CreateBody(*this);
}

Rigidbody2D::~Rigidbody2D()
{
    if (_world != nullptr)
    {
        _world->DestroyBody(*this);
    }
}

void Rigidbody2D::Awake()
{
    // Until this is set the body is not simulated, which keeps Step from writing the body's
    // initial origin position over the object's own.
    _awake = true;
    PullFromObject();
}

bool Rigidbody2D::Simulated() const
{
    return _awake && IsActiveAndEnabled();
}

void Rigidbody2D::SetKinematic(bool kinematic)
{
    _kinematic = kinematic;
    if (_body == nullptr)
    {
        return;
    }
    // The type changes first because Box2D ignores SetMassData on a body that is not dynamic. The
    // velocity is cleared in both directions, so a released body starts from rest.
    _body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    if (!kinematic)
        GiveUnitMass(*_body);
    _body->SetLinearVelocity(b2Vec2(0, 0));
    if (_awake)
        PullFromObject();
}

Engine::Vector2 Rigidbody2D::Velocity() const
{
    if (_body == nullptr)
    {
        return {};
    }
    const b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Engine::Vector2 velocity)
{
    if (_body != nullptr)
    {
        _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
}

void Rigidbody2D::SetGravityScale(float scale)
{
    // Kept here as well, so GravityScale still answers once the world is gone.
    _gravityScale = scale;
    if (_body != nullptr)
    {
        _body->SetGravityScale(scale);
    }
}

void Rigidbody2D::PullFromObject()
{
    if (_body == nullptr)
    {
        return;
    }
    const Engine::Vector3 p = GetTransform().LocalPosition();
    _body->SetTransform(b2Vec2(p.x, p.y), 0);
    // Box2D lets resting bodies sleep, and setting the transform doesn't wake them; a sleeping
    // body would hang where it was put.
    _body->SetAwake(true);
}

void Rigidbody2D::PushToObject()
{
    if (_body == nullptr)
    {
        return;
    }
    const b2Vec2 p = _body->GetPosition();
    Engine::Transform& transform = GetTransform();
    // Physics knows only x and y, so the object's z is carried over.
    const Engine::Vector3 old = transform.LocalPosition();
    transform.SetLocalPosition({p.x, p.y, old.z});
}

} // namespace Physics
