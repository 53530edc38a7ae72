// Number lists in texts ("x,y") and component-wise products of vectors (picture label positions).
#pragma once

#include "engine/Math.h"

#include <string>

class Ex
{
public:
    // Splits at `splitChar` and parses x, y (and z, 0 when missing). A missing part or a part
    // that is not a number logs "Ex.ToVector2  error: " with the reason and leaves that part
    // and the rest 0; never throws.
    static Engine::Vector2 ToVector2(const std::string& veStr, char splitChar);
    static Engine::Vector3 ToVector3(const std::string& veStr, char splitChar);

    static Engine::Vector3 Muti(Engine::Vector3 a, Engine::Vector3 b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Engine::Vector3 Muti(Engine::Vector2 a, Engine::Vector3 b) { return {a.x * b.x, a.y * b.y, 0}; }
    static Engine::Vector3 Muti(Engine::Vector3 a, Engine::Vector2 b) { return {a.x * b.x, a.y * b.y, 0}; }
    static Engine::Vector2 Muti(Engine::Vector2 a, Engine::Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};
