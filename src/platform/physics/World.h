// Two-dimensional physics for scene objects: a world of rigid bodies that falls under gravity.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace Physics
{

class Rigidbody2D;

// A physics world. Bodies are simulated in the local space of their objects' parents: a body
// reads its object's local position when it is created or frozen and writes the simulated
// position back after each Step. The owner calls Step once per frame with the frame time (the
// game from a frame callback, tests by hand). Main thread only. The world must outlive its
// bodies' use; bodies still alive when the world goes are detached and stop moving.
class World
{
public:
    explicit World(Engine::Vector2 gravity = {0, -9.81f});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Advances every body that is not kinematic by `seconds` (nothing for 0 or less).
    void Step(float seconds);
    Engine::Vector2 Gravity() const;
    std::size_t BodyCount() const { return _bodies.size(); }

private:
    friend class Rigidbody2D;
    b2Body* CreateBody(Rigidbody2D& owner);
    void DestroyBody(Rigidbody2D& owner);

    std::unique_ptr<b2World> _world;
    std::vector<Rigidbody2D*> _bodies;
};

// A rigid body on its object; it starts where its object is when it wakes. Bodies of inactive
// objects do not move. Kinematic bodies are frozen: physics leaves them where their object
// is put. A dynamic body falls under the world's gravity times its gravity scale; making it
// kinematic stops it at once (its velocity is cleared).
class Rigidbody2D : public Engine::Component
{
public:
    explicit Rigidbody2D(World& world);
    ~Rigidbody2D() override;

    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    Engine::Vector2 Velocity() const;
    void SetVelocity(Engine::Vector2 velocity);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

protected:
    void Awake() override;

private:
    friend class World;
    // Awake and on an object active in the hierarchy: the world moves only such bodies.
    bool Simulated() const;
    void PullFromObject();
    void PushToObject();

    World* _world;
    b2Body* _body = nullptr;
    bool _kinematic = false;
    bool _awake = false;
    float _gravityScale = 1;
};

} // namespace Physics
